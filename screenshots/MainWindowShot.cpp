// The main window as it first shows, over the sandbox's own settings and data folder.
#include <QFile>

#include "common/settings/SettingsStore.h"
#include "mainwin/PatternFiles.h"
#include "mainwin/ProgramPaths.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/dialogs/DialogService.h"
#include "screenshots/Shots.h"

namespace {

hx::shots::RegisterShot shot("main-window", [](hx::shots::ShotContext& context) {
    hx::mainwin::QtDialogService dialogs;
    hx::common::SettingsStore store(hx::common::SettingsStore::UserFolder());
    hx::mainwin::PatternFiles patterns(store, dialogs);
    hx::mainwin::MainWindowServices services(dialogs, store, hx::mainwin::ProgramFolder(),
                                             &patterns);
    services.trayAvailable = [] { return false; };
    hx::mainwin::TFrmMain window(std::move(services));
    patterns.SetOwner(&window);
    window.StartUp(hx::mainwin::CommandLine{});
    context.SaveWidget(window, QStringLiteral("main-window"));
});

}  // namespace
