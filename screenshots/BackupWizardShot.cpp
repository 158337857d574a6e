// The backup wizard at each of its three steps, over a pattern with two sources.
#include <QPushButton>

#include "mainwin/MainWindowOutsideView.h"
#include "screenshots/SandboxMainWindow.h"
#include "screenshots/Shots.h"
#include "tools/TFrmWiz.h"
#include "ui_TFrmWiz.h"

namespace {

hx::common::SourceItemRow Source(const std::string& path, bool checked) {
    hx::common::SourceItemRow row;
    row.checked = checked;
    row.path = path;
    return row;
}

hx::common::DestinationRow Destination(const std::string& path) {
    hx::common::DestinationRow row;
    row.path = path;
    return row;
}

// Registers the shot as "backup-wizard". A sandboxed main window supplies the tool host, which is
// given one checked folder, one unchecked file and one destination before the wizard is built on
// it.
hx::shots::RegisterShot backupWizard("backup-wizard", [](hx::shots::ShotContext& context) {
    hx::shots::SandboxMainWindow sandbox;
    hx::mainwin::MainWindowOutsideView view(*sandbox.window);
    hx::mainwin::commands::MainToolHost host(view);
    host.SetSourceRows({Source("/etc/", true), Source("/etc/hostname", false)});
    host.SetDestinationRows({Destination("/tmp/")});
    hx::tools::TFrmWiz wiz(host);
    context.SaveWidget(wiz, QStringLiteral("backup-wizard-1"));
    // Each BtnNext click moves the wizard one step before the next capture, so the saved images
    // are numbered 1 to 3 in step order.
    wiz.ui().BtnNext->click();
    context.SaveWidget(wiz, QStringLiteral("backup-wizard-2"));
    wiz.ui().BtnNext->click();
    context.SaveWidget(wiz, QStringLiteral("backup-wizard-3"));
});

}  // namespace
