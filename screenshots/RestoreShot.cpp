// The restore page with a restore folder chosen.
#include <QLabel>
#include <QTabWidget>

#include "screenshots/SandboxMainWindow.h"
#include "screenshots/Shots.h"
#include "ui_TFrmMain.h"

namespace {

// A fresh sandbox is switched to the TSheet3 page, and the restore folder label is given its text
// directly rather than through a folder chooser.
hx::shots::RegisterShot shot("restore-page", [](hx::shots::ShotContext& context) {
    hx::shots::SandboxMainWindow sandbox;
    Ui::TFrmMain& ui = sandbox.window->ui();
    ui.PControl1->setCurrentWidget(ui.TSheet3);
    ui.Panel_res_dir->setText(QStringLiteral("/home/yamada/復元先"));
    context.SaveWidget(*sandbox.window, QStringLiteral("restore-page"));
});

}  // namespace
