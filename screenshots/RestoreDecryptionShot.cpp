// The restore page with a restore folder chosen, and the decryption page with a password typed
// and its primary key shown.
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "common/settings/SettingsStore.h"
#include "mainwin/PatternFiles.h"
#include "mainwin/ProgramPaths.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/dialogs/DialogService.h"
#include "screenshots/Shots.h"
#include "ui_TFrmMain.h"

namespace {

void TakePage(hx::shots::ShotContext& context, const QString& name,
              const std::function<void(Ui::TFrmMain&)>& fill) {
    hx::mainwin::QtDialogService dialogs;
    hx::common::SettingsStore store(hx::common::SettingsStore::UserFolder());
    hx::mainwin::PatternFiles patterns(store, dialogs);
    hx::mainwin::MainWindowServices services(dialogs, store, hx::mainwin::ProgramFolder(),
                                             &patterns);
    services.trayAvailable = [] { return false; };
    hx::mainwin::TFrmMain window(std::move(services));
    patterns.SetOwner(&window);
    window.StartUp(hx::mainwin::CommandLine{});
    fill(window.ui());
    context.SaveWidget(window, name);
}

hx::shots::RegisterShot restore("restore-page", [](hx::shots::ShotContext& context) {
    TakePage(context, QStringLiteral("restore-page"), [](Ui::TFrmMain& ui) {
        ui.PControl1->setCurrentWidget(ui.TSheet3);
        ui.Panel_res_dir->setText(QStringLiteral("/home/yamada/復元先"));
    });
});

hx::shots::RegisterShot decryption("decryption-page", [](hx::shots::ShotContext& context) {
    TakePage(context, QStringLiteral("decryption-page"), [](Ui::TFrmMain& ui) {
        ui.PControl1->setCurrentWidget(ui.TSheet4);
        ui.Medit_crypt_key->setText(QStringLiteral("パスワード"));
    });
});

}  // namespace
