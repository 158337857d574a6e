#include <QApplication>
#include <QFile>

#include "mainwin/TFrmMain.h"
#include "mainwin/run/BackupRun.h"
#include "mainwin/run/RunBoxes.h"
#include "platform/PlayWaveFile.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::run {

namespace {

// A refused request is reported and the next step goes on.
bool EndSession(TFrmMain& window, platform::SessionActions& session, platform::SessionEnd how) {
    std::string refusal = session.End(how);
    if (refusal.empty()) return true;
    window.Host().AddResultLine(refusal);
    return false;
}

}  // namespace

void BackupRun::EndActions() {
    const StartupState& state = w_.State();
    platform::SessionActions& session = *services_.session;
    const auto shutDown =
        settings_.HardOff ? platform::SessionEnd::PowerOff : platform::SessionEnd::ShutDown;
    if (state.ShutdownAfterRuns) {
        w_.CloseClipLogFile();
        w_.SaveWindowSettings();
        if (EndSession(w_, session, shutDown)) return;
    }
    if (settings_.WinLogoff) {
        w_.CloseClipLogFile();
        w_.SaveWindowSettings();
        // A log-off that cannot happen is not asked about: on with the quit step.
        const std::string cannot = session.CannotEnd(platform::SessionEnd::LogOff);
        if (!cannot.empty()) {
            w_.Host().AddResultLine(cannot);
        } else if (state.LogoffWithoutAsking) {
            if (EndSession(w_, session, platform::SessionEnd::LogOff)) return;
        } else {
            w_.WarnBeep();
            if (AskPositioned(w_, QStringLiteral("Windowsをログオフしますか?")) &&
                EndSession(w_, session, platform::SessionEnd::LogOff)) {
                return;
            }
        }
    }
    WindowFlags& flags = w_.Flags();
    if (settings_.PgEnd || state.QuitAfterStartRun) {
        closeAfterRun_ = true;
        flags.CloseAfterRun = true;
        w_.close();  // may ask, and may shut down itself
        flags.CloseAfterRun = false;
    }
    if (flags.ShutdownDeclined || flags.ShutdownRequested || !settings_.WinEnd) return;
    if (settings_.BootBackup) {
        w_.WarnBeep();
        if (!AskPositioned(w_, QStringLiteral("Windowsを終了しますか?"))) return;
    }
    if (!flags.LayoutSavedOnExit) w_.SaveWindowSettings();
    (void)EndSession(w_, session, shutDown);
}

bool PlayWaveFile(const QString& path) {
    return platform::PlayWaveFile(QFile::encodeName(path).toStdString());
}

}  // namespace hx::mainwin::run
