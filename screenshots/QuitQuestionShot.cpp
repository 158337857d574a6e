// The question a close asks when quitting without asking is turned off, over the main window.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "common/settings/BehaviourSettings.h"
#include "common/settings/SettingsStore.h"
#include "mainwin/PatternFiles.h"
#include "mainwin/TFrmMain.h"
#include "screenshots/Shots.h"
#include "uishared/ProgramPaths.h"
#include "uishared/dialogs/DialogService.h"

namespace {

hx::shots::RegisterShot shot("quit-question", [](hx::shots::ShotContext& context) {
    hx::uishared::QtDialogService dialogs;
    hx::common::SettingsStore store(hx::common::SettingsStore::UserFolder());
    (void)store.WriteBool(hx::common::behaviour::kDigChk, false);
    hx::mainwin::PatternFiles patterns(store, dialogs);
    hx::mainwin::MainWindowServices services(dialogs, store, hx::uishared::ProgramFolder(),
                                             &patterns);
    services.trayAvailable = [] { return false; };
    hx::mainwin::TFrmMain window(std::move(services));
    patterns.SetOwner(&window);
    window.StartUp(hx::mainwin::CommandLine{});
    window.show();
    hx::shots::ShotContext::Settle();
    // The question is modal: the picture is taken while it is up, then it is answered No.
    QTimer::singleShot(800, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        context.SaveScreen(QStringLiteral("quit-question"),
                           window.frameGeometry().united(box->frameGeometry()));
        box->reject();  // a closed question answers No
    });
    window.close();
    (void)store.DeleteKey(hx::common::kSettingsKey);
});

}  // namespace
