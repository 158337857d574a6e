// The option tool's version dialog with this machine's memory.
#include "common/settings/SettingsStore.h"
#include "screenshots/Shots.h"
#include "sqltool/TAboutBox.h"

namespace {

hx::shots::RegisterShot shot("option-tool-version", [](hx::shots::ShotContext& context) {
    // If the memory reading fails, a default MemoryStatus is passed instead, so the box still
    // opens.
    auto memory = hx::platform::SystemMemory();
    hx::common::SettingsStore store(hx::common::SettingsStore::UserFolder());
    hx::sqltool::TAboutBox box(nullptr, store,
                               memory.ok() ? *memory : hx::platform::MemoryStatus{});
    context.SaveWidget(box, QStringLiteral("option-tool-version"));
});

}  // namespace
