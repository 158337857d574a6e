/*
 * Reads and writes pattern files through the common reader and writer, building a sealer from the
 * settings store's secrets for each call. A read records its failure text and shows it in an error
 * box, unless the caller asked to report it itself; a write always shows its failure in a box.
 */
#include "mainwin/PatternFiles.h"

#include <QFile>

#include "common/pattern/PatternFileReader.h"
#include "common/pattern/PatternFileWriter.h"
#include "common/settings/BehaviourSettings.h"
#include "common/settings/SettingsStore.h"
#include "uishared/PathText.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin {

std::optional<common::LoadedPattern> PatternFiles::ReadLoaded(
    const QString& path, const common::PatternOptionValues& shown, ReadFailureReport report) {
    // One moment is taken and passed to both the pre-load options and the loader, so both see the
    // same time.
    common::LocalDateTime now = common::LocalNow();
    bool keepShown = store_.ReadBool(common::behaviour::kNewPatOpt, false);
    common::SecretBoxSealer sealer(store_.secrets());
    auto loaded = common::LoadPatternFile(
        uishared::PathBytes(path), common::OptionsBeforeLoad(shown, keepShown, now), sealer, now);
    // Cleared before the result is checked, so a read that works leaves LastReadError empty, while
    // a failed read sets it for either kind of report.
    lastReadError_.clear();
    if (!loaded) {
        lastReadError_ = loaded.error().message;
        if (report == ReadFailureReport::Caller) return std::nullopt;
        dialogs_.Message(owner_, QString::fromStdString(loaded.error().message),
                         uishared::BoxIcon::Error);
        return std::nullopt;
    }
    return std::move(*loaded);
}

bool PatternFiles::Write(const QString& path, const common::Pattern& pattern) {
    common::SecretBoxSealer sealer(store_.secrets());
    auto saved = common::SavePatternFile(uishared::PathBytes(path), pattern, sealer);
    if (!saved) {
        dialogs_.Message(owner_, QString::fromStdString(saved.error().message),
                         uishared::BoxIcon::Error);
        return false;
    }
    return true;
}

}  // namespace hx::mainwin
