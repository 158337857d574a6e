#pragma once

#include <memory>

#include "common/settings/SettingsStore.h"
#include "mainwin/PatternFiles.h"
#include "mainwin/TFrmMain.h"
#include "uishared/ProgramPaths.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::shots {

// The main window after its start-up, over the sandbox's own settings and data folder, with
// real boxes and no notification area.
struct SandboxMainWindow {
    uishared::QtDialogService dialogs;
    common::SettingsStore store{common::SettingsStore::UserFolder()};
    mainwin::PatternFiles patterns{store, dialogs};
    std::unique_ptr<mainwin::TFrmMain> window;

    SandboxMainWindow() {
        mainwin::MainWindowServices services(dialogs, store, uishared::ProgramFolder(), &patterns);
        services.trayAvailable = [] { return false; };
        window = std::make_unique<mainwin::TFrmMain>(std::move(services));
        patterns.SetOwner(window.get());
        window->StartUp(mainwin::CommandLine{});
    }
};

}  // namespace hx::shots
