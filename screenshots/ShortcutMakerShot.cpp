// The shortcut maker with the desktop and Send To boxes checked.
#include <QCheckBox>

#include "mainwin/MainWindowOutsideView.h"
#include "screenshots/SandboxMainWindow.h"
#include "screenshots/Shots.h"
#include "tools/TFrmSetup.h"
#include "ui_TFrmSetup.h"

namespace {

// Builds the setup tool over a sandboxed main window's tool host, with a fixed program path, then
// checks both boxes and saves it.
hx::shots::RegisterShot shot("shortcut-maker", [](hx::shots::ShotContext& context) {
    hx::shots::SandboxMainWindow sandbox;
    // The view and host must outlive the tool window; as locals, they are destroyed after it.
    hx::mainwin::MainWindowOutsideView view(*sandbox.window);
    hx::mainwin::commands::MainToolHost host(view);
    hx::tools::TFrmSetup window(host, QStringLiteral("/usr/bin/hx2000"));
    window.ui().CheckBox1->setChecked(true);
    window.ui().CheckBox2->setChecked(true);
    context.SaveWidget(window, QStringLiteral("shortcut-maker"));
});

}  // namespace
