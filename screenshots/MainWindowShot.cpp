// The main window as it first shows, over the sandbox's own settings and data folder.
#include "screenshots/SandboxMainWindow.h"
#include "screenshots/Shots.h"

namespace {

hx::shots::RegisterShot shot("main-window", [](hx::shots::ShotContext& context) {
    hx::shots::SandboxMainWindow sandbox;
    context.SaveWidget(*sandbox.window, QStringLiteral("main-window"));
});

}  // namespace
