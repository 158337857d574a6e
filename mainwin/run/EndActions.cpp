/*
 * Runs the end-of-run steps in a fixed order: a requested shutdown, the log-off, closing the
 * window, then the setting's shutdown. A step whose session request succeeds ends the method. A
 * refused request only adds its line to the result pane, so the steps after it still run.
 */
#include <QFile>

#include "mainwin/MainWindowHost.h"
#include "mainwin/run/BackupRun.h"
#include "mainwin/run/RunBoxes.h"
#include "platform/PlayWaveFile.h"

namespace hx::mainwin::run {

namespace {

// A refused request is reported and the next step goes on.
bool EndSession(MainWindowHost& host, platform::SessionActions& session, platform::SessionEnd how) {
    std::string refusal = session.End(how);
    if (refusal.empty()) return true;
    host.AddResultLine(refusal);
    return false;
}

}  // namespace

void BackupRun::EndActions() {
    const EndRequests requests = view_.window.Requests();
    RunWindow& window = view_.window;
    MainWindowHost& host = view_.host;
    platform::SessionActions& session = *services_.session;
    const auto shutDown =
        settings_.HardOff ? platform::SessionEnd::PowerOff : platform::SessionEnd::ShutDown;
    if (requests.shutDown) {
        window.CloseClipLogFile();
        window.SaveWindowSettings();
        if (EndSession(host, session, shutDown)) return;
    }
    if (settings_.WinLogoff) {
        window.CloseClipLogFile();
        window.SaveWindowSettings();
        // A log-off that cannot happen is not asked about: on with the quit step.
        const std::string cannot = session.CannotEnd(platform::SessionEnd::LogOff);
        if (!cannot.empty()) {
            host.AddResultLine(cannot);
        } else if (requests.logOffUnasked) {
            if (EndSession(host, session, platform::SessionEnd::LogOff)) return;
        } else {
            view_.dialogs.WarnBeep();
            if (AskPositioned(view_.dialogs, QStringLiteral("Windowsをログオフしますか?")) &&
                EndSession(host, session, platform::SessionEnd::LogOff)) {
                return;
            }
        }
    }
    if (settings_.PgEnd || requests.quitAfterRun) {
        closeAfterRun_ = true;
        window.CloseForEndActions();
    }
    // Nothing more happens when the shutdown is already settled or the setting's shutdown is off.
    if (window.ShutdownSettled() || !settings_.WinEnd) return;
    if (settings_.BootBackup) {
        view_.dialogs.WarnBeep();
        if (!AskPositioned(view_.dialogs, QStringLiteral("Windowsを終了しますか?"))) return;
    }
    // Settings are saved here only if closing has not saved them already.
    if (!window.LayoutSavedOnExit()) window.SaveWindowSettings();
    (void)EndSession(host, session, shutDown);
}

bool PlayWaveFile(const QString& path) {
    // The name is converted to the local 8-bit file-name encoding before it reaches the platform
    // player.
    return platform::PlayWaveFile(QFile::encodeName(path).toStdString());
}

}  // namespace hx::mainwin::run
