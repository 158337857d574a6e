#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace hx::common {
class PatternChangeTracker;
class SettingsStore;
}  // namespace hx::common

namespace hx::uishared {
class DialogService;
}  // namespace hx::uishared
namespace hx::mainwin {

inline constexpr const char* kBareTitle = "Hozonix2000";

// The caption of the main window while the pattern file at `patternPath` is shown:
// "Hozonix2000 - バックアップパターン(" + its file name without the last four characters + ")".
QString PatternTitle(const QString& patternPath);

// The file name of `patternPath` without its last four characters (`PatternDisplayName`).
QString PatternDisplayName(const QString& patternPath);

// What the offer to save a changed pattern needs from the window that shows the pattern.
struct SaveOffer {
    const common::PatternChangeTracker& changes;
    const common::SettingsStore& store;  // Settings\Patsavechk: save without asking
    uishared::DialogService& dialogs;
    QWidget& owner;       // the question is placed over it
    QString displayName;  // `PatternDisplayName` of the shown pattern
    // Writes the shown pattern to its file; false when that failed (and was reported).
    std::function<bool()> write;
    // Nobody may be asked (the session is ending): a changed pattern is written, as with
    // Patsavechk, so that nothing is lost.
    bool withoutAsking = false;
};

enum class SaveOfferResult { Unchanged, Saved, SaveFailed, Declined };

// `ConfirmSaveModifiedPattern`: offers to write the shown pattern when it was changed since it
// was read or saved. The change marks stay as they are whatever happens: the caller goes on to
// replace the pattern or to close the window.
SaveOfferResult ConfirmSaveModifiedPattern(const SaveOffer& offer);

}  // namespace hx::mainwin
