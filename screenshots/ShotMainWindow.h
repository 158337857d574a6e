#pragma once

#include <memory>

#include "common/settings/SettingsStore.h"
#include "mainwin/CommandLine.h"
#include "mainwin/PatternFiles.h"
#include "mainwin/ProgramPaths.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/dialogs/DialogService.h"

namespace hx::shots {

// The main window as the program starts it, over the sandbox's own settings and data folder.
struct ShotMainWindow {
    mainwin::QtDialogService dialogs;
    common::SettingsStore store{common::SettingsStore::UserFolder()};
    mainwin::PatternFiles patterns{store, dialogs};
    std::unique_ptr<mainwin::TFrmMain> window;

    ShotMainWindow() {
        mainwin::MainWindowServices services(dialogs, store, mainwin::ProgramFolder(), &patterns);
        services.trayAvailable = [] { return false; };
        window = std::make_unique<mainwin::TFrmMain>(std::move(services));
        patterns.SetOwner(window.get());
        window->StartUp(mainwin::CommandLine{});
    }
};

}  // namespace hx::shots
