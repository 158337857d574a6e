/*
 * Carries out the main window's three settings deletions. Two go through DeleteAndClose, which
 * asks first, writes one SettingsChanges batch to the program's store, reports and closes the
 * window. The older products' deletion opens a second store at the maker's root in the same folder
 * and leaves the window open. The store reports its own failures, so these methods only stop on
 * them.
 */
#include "mainwin/commands/RegistryDeletion.h"

#include "common/settings/ProgramSettings.h"
#include "common/settings/SettingsStore.h"
#include "mainwin/commands/ConfirmDeletion.h"
#include "mainwin/commands/OutsideView.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::commands {

// The question, the deletion, the message and the close. A deletion the store cannot write
// has been reported by the store: no success message then, and the window stays.
void RegistryDeletion::DeleteAndClose(const QString& question,
                                      const common::SettingsChanges& deletion,
                                      const QString& done) {
    if (!ConfirmDeletion(boxes_, question)) return;
    // Set before the store is written, so the close that follows writes nothing back over the
    // deleted keys. It is put back on failure, so a later ordinary close behaves as before.
    closing_.SetCloseWithoutAsking(true);
    if (!program_.Store().Apply(deletion).ok()) {
        closing_.SetCloseWithoutAsking(false);
        return;
    }
    boxes_.WarnBeep();
    boxes_.Dialogs().Message(boxes_.Owner(), done);
    closing_.Close();
}

void RegistryDeletion::DeleteWindowLayout() {
    DeleteAndClose(QStringLiteral("画面のサイズ情報を削除しますか？"),
                   common::SettingsChanges().DeleteKey(common::kWindowKey),
                   QStringLiteral("画面のサイズ情報を削除しました。"));
}

void RegistryDeletion::DeleteAllSettings() {
    DeleteAndClose(QStringLiteral("Hozonix2000のレジストリ情報を削除しますか？"),
                   common::SettingsChanges().DeleteKeyKeeping(common::kRootKey, common::kCipherKey),
                   QStringLiteral("Hozonix2000レジストリ情報を削除しました。"));
}

void RegistryDeletion::DeleteOlderProductSettings() {
    uishared::DialogService& dialogs = boxes_.Dialogs();
    QWidget* owner = boxes_.Owner();
    // This store is rooted at the maker's root. Its reports appear as warning boxes through the
    // dialogs and owner taken above, which are locals of this call, like the store itself.
    common::SettingsStore older(
        program_.Store().folder(),
        [&](const common::SettingsReport& report) {
            dialogs.Message(owner, QString::fromStdString(report.text), uishared::BoxIcon::Warning);
        },
        std::string(common::kMakerRoot));
    common::SettingsChanges deletion;
    for (std::string_view key : common::kOlderProductKeys)
        deletion.DeleteKey(key);
    // On failure the callback has already shown the report. On success only a message follows, and
    // the window stays open in both cases.
    if (!older.Apply(deletion).ok()) {
        return;
    }
    boxes_.WarnBeep();
    dialogs.Message(owner, QStringLiteral("Hozonix95/98/98Proレジストリ情報を削除しました。"));
}

}  // namespace hx::mainwin::commands
