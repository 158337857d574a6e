#include "mainwin/ProgramBlock.h"

#include <QApplication>
#include <QClipboard>
#include <cstdio>

#include "common/settings/SettingsStore.h"
#include "mainwin/PatternFiles.h"
#include "mainwin/ProgramPaths.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/commands/MainToolHost.h"
#include "mainwin/dialogs/DialogService.h"
#include "platform/ErrorText.h"
#include "platform/SessionEndSignals.h"
#include "platform/SingleInstanceLock.h"
#include "tools/TAboutBox.h"
#include "tools/TFrmClip.h"
#include "tools/TFrmDel.h"
#include "tools/TFrmOption.h"
#include "tools/TFrmSedTool.h"
#include "tools/TFrmSetup.h"
#include "tools/TFrmSize.h"
#include "tools/TFrmWiz.h"
#include "tools/TFrm_boot.h"

namespace hx::mainwin {

int RunMainProgram(const QStringList& arguments, DialogService& dialogs,
                   const std::function<void(TFrmMain&)>& prepare) {
    // Before the first box: boxes take the application's title as theirs.
    QApplication::setApplicationName(QStringLiteral("Hozonix2000"));
    auto attempt = platform::TryAcquireInstanceLock(kInstanceName);
    if (attempt.ok() && attempt->heldElsewhere()) {
        QApplication::beep();
        dialogs.Message(nullptr, QString::fromUtf8(kAlreadyRunning));
        return 0;
    }
    if (!attempt.ok()) {
        // Better to run unguarded than not at all; say why.
        std::fprintf(stderr, "hx2000: single-instance lock: %s\n",
                     platform::ErrorText(attempt.error()).c_str());
    }
    common::SettingsStore store(
        common::SettingsStore::UserFolder(), [&dialogs](const common::SettingsReport& report) {
            dialogs.Message(nullptr, QString::fromStdString(report.text), BoxIcon::Warning);
        });
    PatternFiles patterns(store, dialogs);
    QDialog* clipWindow = nullptr;
    MainWindowServices services(dialogs, store, ProgramFolder(), &patterns);
    services.tools.option = tools::MakeOptionWindow;
    services.tools.setup = tools::MakeSetupWindow;
    services.tools.fileSize = tools::MakeSizeWindow;
    services.tools.sedTool = tools::TFrmSedTool::Make;
    services.tools.delTool = tools::TFrmDel::Make;
    services.tools.version = tools::TAboutBox::Make;
    services.tools.wizard = [](tools::ToolHost& host) {
        return std::make_unique<tools::TFrmWiz>(host);
    };
    services.tools.clip = [&clipWindow] { return clipWindow; };
    services.chooseStartupPattern = [&dialogs](TFrmMain& window) {
        return tools::ChooseStartupPattern(dialogs, ProgramFolder(), &window);
    };
    TFrmMain window(std::move(services));
    patterns.SetOwner(&window);
    // Before the start-up: a run at start is cancelled cleanly too.
    platform::SessionEndSignals sessionEnd([&window] { window.CloseForSessionEnd(); });
    if (prepare) prepare(window);
    const StartupState& state = window.StartUp(ParseCommandLine(arguments));
    if (window.Flags().ExitRequested) return window.ExitStatus();
    // Without a display nobody could ever close the window: a run from the command line ends
    // the program whatever became of it, and the exit status tells how it went.
    if (state.QuitAfterStartRun && QtDialogService::NobodyCanAnswer()) {
        if (!state.RanBackupAtStart) {
            std::fprintf(stderr,
                         "hx2000: no backup ran: the start-up pattern could not be read or lacks "
                         "a source or a destination\n");
        }
        return window.ExitStatus();
    }
    // Right after the main window, which has opened the history file by now; it goes before
    // the main window does, so no late clipboard change reaches a closed window.
    commands::MainToolHost clipHost(window);
    tools::TFrmClip clip(clipHost, QGuiApplication::clipboard());
    clipWindow = &clip;
    // Never shown: reading its list makes a missing "hxboot.pat" at every start.
    tools::TFrm_boot bootChooser(ProgramFolder());
    if (!state.StartHidden) window.show();
    QApplication::exec();
    return window.ExitStatus();
}

}  // namespace hx::mainwin
