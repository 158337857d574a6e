// The backup wizard at each of its three steps, over a pattern with two sources.
#include <QPushButton>

#include "mainwin/commands/MainToolHost.h"
#include "screenshots/SandboxMainWindow.h"
#include "screenshots/Shots.h"
#include "tools/TFrmWiz.h"
#include "ui_TFrmWiz.h"

namespace {

hx::shots::RegisterShot backupWizard("backup-wizard", [](hx::shots::ShotContext& context) {
    hx::shots::SandboxMainWindow sandbox;
    hx::mainwin::commands::MainToolHost host(*sandbox.window);
    host.SetSourceRows({hx::common::SourceItemRow{true, "/etc/"},
                        hx::common::SourceItemRow{false, "/etc/hostname"}});
    host.SetDestinationRows({hx::common::DestinationRow{"/tmp/"}});
    hx::tools::TFrmWiz wiz(host);
    context.SaveWidget(wiz, QStringLiteral("backup-wizard-1"));
    wiz.ui().BtnNext->click();
    context.SaveWidget(wiz, QStringLiteral("backup-wizard-2"));
    wiz.ui().BtnNext->click();
    context.SaveWidget(wiz, QStringLiteral("backup-wizard-3"));
});

}  // namespace
