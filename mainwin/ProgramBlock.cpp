#include "mainwin/ProgramBlock.h"

#include <QApplication>
#include <QDialog>
#include <cstdio>

#include "common/settings/SettingsStore.h"
#include "mainwin/CommandLine.h"
#include "mainwin/MainWindowOutsideView.h"
#include "mainwin/PatternFiles.h"
#include "mainwin/TFrmMain.h"
#include "platform/Paths.h"
#include "platform/SessionEndSignals.h"
#include "platform/SingleInstanceLock.h"
#include "uishared/ProgramPaths.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/dialogs/InstanceLockFailure.h"
#include "uishared/dialogs/RelativeHome.h"

namespace hx::mainwin {

int RunMainProgram(const QStringList& arguments, uishared::DialogService& dialogs,
                   ProgramTools tools, const std::function<void(TFrmMain&)>& prepare) {
    // Before the first box: boxes take the application's title as theirs.
    QApplication::setApplicationName(QStringLiteral("Hozonix2000"));
    const CommandLine line = ParseCommandLine(arguments);
    if (!line.unknownOptions.isEmpty()) {
        std::fprintf(stderr, "hx2000: unknown option: %s\n%s",
                     platform::DisplayPath(line.unknownOptions.front().toStdString()).c_str(),
                     CommandLineUsage());
        return 2;
    }
    if (uishared::RefuseRelativeHome(dialogs, "hx2000")) return 2;
    auto attempt = platform::TryAcquireInstanceLock(kInstanceName);
    if (attempt.ok() && attempt->heldElsewhere()) {
        QApplication::beep();
        dialogs.Message(nullptr, QString::fromUtf8(kAlreadyRunning));
        // A run asked for on the command line did not happen: a cron job must be able to tell.
        return line.quitAfterStartRun ? 2 : 0;
    }
    if (!attempt.ok()) {
        uishared::ReportUnsafeInstanceLock(dialogs, "hx2000", attempt.error());
        return 2;
    }
    common::SettingsStore store(common::SettingsStore::UserFolder(),
                                [&dialogs](const common::SettingsReport& report) {
                                    dialogs.Message(nullptr, QString::fromStdString(report.text),
                                                    uishared::BoxIcon::Warning);
                                });
    PatternFiles patterns(store, dialogs);
    QDialog* clipWindow = nullptr;
    MainWindowServices services(dialogs, store, uishared::ProgramFolder(), &patterns);
    services.tools = std::move(tools.windows);
    services.tools.clip = [&clipWindow] { return clipWindow; };
    if (tools.chooseStartupPattern) {
        services.chooseStartupPattern = [choose = std::move(tools.chooseStartupPattern)](
                                            TFrmMain& window) { return choose(&window); };
    }
    TFrmMain window(std::move(services));
    patterns.SetOwner(&window);
    // Before the start-up: a run at start is cancelled cleanly too.
    platform::SessionEndSignals sessionEnd([&window] { window.CloseForSessionEnd(); });
    if (prepare) prepare(window);
    const StartupState& state = window.StartUp(line);
    // The run's end closed the program before anyone could read the pane.
    if (const std::string why = window.NotRunReason(); state.QuitAfterStartRun && !why.empty())
        std::fprintf(stderr, "hx2000: no backup ran: %s\n", why.c_str());
    if (window.Flags().ExitRequested) return window.ExitStatus();
    // Without a display nobody could ever close the window: a run from the command line ends
    // the program whatever became of it, and the exit status tells how it went.
    if (state.QuitAfterStartRun && uishared::QtDialogService::NobodyCanAnswer()) {
        if (!state.RanBackupAtStart) {
            std::fprintf(stderr,
                         "hx2000: no backup ran: the start-up pattern could not be read or lacks "
                         "a source or a destination\n");
        }
        return window.ExitStatus();
    }
    // Right after the main window, which has opened the history file by now; it goes before
    // the main window does, so no late clipboard change reaches a closed window.
    MainWindowOutsideView clipView(window);
    commands::MainToolHost clipHost(clipView);
    const std::unique_ptr<QDialog> clip = tools.makeClip ? tools.makeClip(clipHost) : nullptr;
    clipWindow = clip.get();
    const std::unique_ptr<QDialog> startList =
        tools.makeStartList ? tools.makeStartList() : nullptr;
    if (!state.StartHidden) window.show();
    QApplication::exec();
    return window.ExitStatus();
}

}  // namespace hx::mainwin
