// The option tool's version dialog with this machine's memory.
#include "screenshots/Shots.h"
#include "sqltool/TAboutBox.h"

namespace {

hx::shots::RegisterShot shot("option-tool-version", [](hx::shots::ShotContext& context) {
    hx::sqltool::TAboutBox box(nullptr, hx::sqltool::ReadMemoryStatus());
    context.SaveWidget(box, QStringLiteral("option-tool-version"));
});

}  // namespace
