// The main window as it first shows, over the sandbox's own settings and data folder.
#include "screenshots/ShotMainWindow.h"
#include "screenshots/Shots.h"

namespace {

hx::shots::RegisterShot shot("main-window", [](hx::shots::ShotContext& context) {
    hx::shots::ShotMainWindow main;
    context.SaveWidget(*main.window, QStringLiteral("main-window"));
});

}  // namespace
