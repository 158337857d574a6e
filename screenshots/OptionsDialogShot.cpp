// The options dialog on its timer, start-up, colour and mail pages, with a few entries in the
// start list.
#include <QAbstractButton>
#include <QLineEdit>
#include <QTabWidget>

#include "common/pattern/PatternListFile.h"
#include "mainwin/MainWindowOutsideView.h"
#include "screenshots/SandboxMainWindow.h"
#include "screenshots/Shots.h"
#include "tools/TFrmOption.h"
#include "ui_TFrmOption.h"

namespace {

using namespace hx;

shots::RegisterShot shot("options-dialog", [](shots::ShotContext& context) {
    shots::SandboxMainWindow sandbox;
    // The boot list is written into the program folder before the dialog is built, so its start-up
    // page has two entries to list, the second one disabled.
    const std::string folder = uishared::ProgramFolder().toStdString();
    (void)common::WritePatternList(folder + "hxboot.pat", common::PatternListKind::Boot,
                                   {{true, folder + "Daily.hxp"}, {false, folder + "Weekly.hxp"}});
    mainwin::MainWindowOutsideView view(*sandbox.window);
    mainwin::commands::MainToolHost host(view);
    tools::TFrmOption dialog(host);
    Ui::TFrmOption& ui = dialog.ui();
    // All fields are filled before the loop, so every page picture shows the same values.
    ui.CheckBox10->setChecked(true);
    ui.EdtH->setText(QStringLiteral("21"));
    ui.EdtM->setText(QStringLiteral("30"));
    ui.CBox20->setChecked(true);
    ui.CBox34->setChecked(true);
    ui.CBox36->setChecked(true);
    ui.LEdit_to_address->setText(QStringLiteral("backup@example.jp"));
    ui.LEdit_smtp_server->setText(QStringLiteral("smtp.example.jp"));
    // Each index is a PageControl1 tab index and goes into the file name: 0, 1, 5 and 12 give
    // options-dialog-page0, -page1, -page5 and -page12.
    for (int page : {0, 1, 5, 12}) {
        ui.PageControl1->setCurrentIndex(page);
        context.SaveWidget(dialog, QStringLiteral("options-dialog-page%1").arg(page));
    }
});

}  // namespace
