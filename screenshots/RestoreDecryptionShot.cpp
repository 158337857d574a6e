// The restore page with a restore folder chosen, and the decryption page with a password typed
// and its primary key shown.
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "screenshots/ShotMainWindow.h"
#include "screenshots/Shots.h"
#include "ui_TFrmMain.h"

namespace {

void TakePage(hx::shots::ShotContext& context, const QString& name,
              const std::function<void(Ui::TFrmMain&)>& fill) {
    hx::shots::ShotMainWindow main;
    fill(main.window->ui());
    context.SaveWidget(*main.window, name);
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
