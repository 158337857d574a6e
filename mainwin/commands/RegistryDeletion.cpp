#include "mainwin/commands/RegistryDeletion.h"

#include <QString>

#include "common/settings/ProgramSettings.h"
#include "common/settings/SettingsStore.h"
#include "mainwin/MainWindowCommandView.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/commands/ConfirmDeletion.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::commands {

namespace {

// The question, the deletion, the message and the close. A deletion the store cannot write
// has been reported by the store: no success message then, and the window stays.
void DeleteAndClose(TFrmMain& window, const QString& question,
                    const common::SettingsChanges& deletion, const QString& done) {
    if (!ConfirmDeletion(window.CommandView(), question)) return;
    window.Flags().CloseWithoutAsking = true;
    if (!window.Services().store.Apply(deletion).ok()) {
        window.Flags().CloseWithoutAsking = false;
        return;
    }
    window.WarnBeep();
    window.Services().dialogs.Message(&window, done);
    window.close();
}

}  // namespace

void DeleteWindowLayout(TFrmMain& window) {
    DeleteAndClose(window, QStringLiteral("画面のサイズ情報を削除しますか？"),
                   common::SettingsChanges().DeleteKey(common::kWindowKey),
                   QStringLiteral("画面のサイズ情報を削除しました。"));
}

void DeleteAllSettings(TFrmMain& window) {
    DeleteAndClose(window, QStringLiteral("Hozonix2000のレジストリ情報を削除しますか？"),
                   common::SettingsChanges().DeleteKeyKeeping(common::kRootKey, common::kCipherKey),
                   QStringLiteral("Hozonix2000レジストリ情報を削除しました。"));
}

void DeleteOlderProductSettings(TFrmMain& window) {
    uishared::DialogService& dialogs = window.Services().dialogs;
    common::SettingsStore older(
        window.Services().store.folder(),
        [&](const common::SettingsReport& report) {
            dialogs.Message(&window, QString::fromStdString(report.text),
                            uishared::BoxIcon::Warning);
        },
        std::string(common::kMakerRoot));
    common::SettingsChanges deletion;
    for (std::string_view key : common::kOlderProductKeys)
        deletion.DeleteKey(key);
    if (!older.Apply(deletion).ok()) {
        return;
    }
    window.WarnBeep();
    dialogs.Message(&window, QStringLiteral("Hozonix95/98/98Proレジストリ情報を削除しました。"));
}

}  // namespace hx::mainwin::commands
