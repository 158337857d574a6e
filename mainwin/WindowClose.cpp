#include "mainwin/WindowClose.h"

#include <QApplication>
#include <QTimer>

#include "common/settings/SettingsStore.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/run/ScheduleTimers.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin {

namespace {

// The close's steps carried out on the main window.
class WindowCloseSteps : public CloseSteps {
public:
    explicit WindowCloseSteps(TFrmMain& window) : w_(window) {}

    bool Ask(const QString& text) override {
        w_.WarnBeep();
        return w_.Services().dialogs.AskYesNo(&w_, text, uishared::QuestionPosition(w_));
    }
    void CloseClipLogFile() override { w_.CloseClipLogFile(); }
    void SaveWindowSettings() override { w_.SaveWindowSettings(); }
    void EndApplication() override { w_.EndApplication(); }
    void EndSession(platform::SessionEnd how) override {
        // The program is closing: a refusal has no pane left to go to.
        std::string refusal = w_.Session().End(how);
        if (!refusal.empty()) w_.Host().AddResultLine(refusal);
    }

private:
    TFrmMain& w_;
};

// Fades the window out through its opacity, 240 down to 0 in steps of 15, letting other
// events through between the steps.
void FadeOut(QWidget& window) {
    for (int alpha = 240; alpha >= 0; alpha -= 15) {
        QCoreApplication::processEvents();
        window.setWindowOpacity(alpha / 255.0);
    }
    window.setWindowOpacity(0.0);
}

}  // namespace

CloseOutcome DecideClose(const CloseSettings& settings, const CloseRequest& request,
                         CloseSteps& steps) {
    CloseOutcome out;
    auto quit = [&](bool layoutFlag) {
        out.goesAhead = true;
        steps.CloseClipLogFile();
        out.layoutSavedOnExit = layoutFlag;
        steps.SaveWindowSettings();
        steps.EndApplication();
    };
    if (request.afterRun) {
        if (!settings.BootBackup || request.quitAfterStartRun || request.sessionEnding ||
            steps.Ask(QString::fromUtf8(kQuitQuestion))) {
            quit(true);
            return out;
        }
        if (!settings.WinEnd) return out;
        if (!steps.Ask(QString::fromUtf8(kShutdownQuestion))) {
            out.shutdownDeclined = true;
            return out;
        }
        out.goesAhead = true;
        steps.CloseClipLogFile();
        steps.SaveWindowSettings();
        steps.EndSession(settings.HardOff ? platform::SessionEnd::PowerOff
                                          : platform::SessionEnd::ShutDown);
        steps.EndApplication();
        // The run's own shut-down step must not ask a second time.
        out.shutdownRequested = true;
        return out;
    }
    if (request.withoutAsking) {
        // The layout is not written back (its key was just deleted), but the clipboard
        // history file is closed: lines still buffered would be lost otherwise.
        out.goesAhead = true;
        steps.CloseClipLogFile();
        steps.EndApplication();
        return out;
    }
    if (!settings.DigChk && !request.sessionEnding &&
        !steps.Ask(QString::fromUtf8(kQuitQuestion))) {
        return out;
    }
    quit(false);
    return out;
}

bool CloseMainWindow(TFrmMain& window) {
    WindowFlags& flags = window.Flags();
    if (flags.ExitRequested) return true;  // the close went through already
    // Work never ends half-way under a closing window (the engine is never left in the middle
    // of a file): it is cancelled and the close comes after it. The run's own end actions
    // close at once.
    if (!flags.CloseAfterRun) {
        if (window.Gate().PostponeClose(
                [&window] { QTimer::singleShot(0, &window, &QWidget::close); })) {
            flags.RunCancelledByClose = true;
            return false;
        }
        if (window.RunInProgress()) {  // a run driven without the gate closes when it returns
            window.Host().Run().CancelRequested = true;
            flags.CloseWhenRunEnds = true;
            flags.RunCancelledByClose = true;
            return false;
        }
    }
    CloseRequest request;
    request.withoutAsking = flags.CloseWithoutAsking;
    request.afterRun = flags.CloseAfterRun;
    request.quitAfterStartRun = window.State().QuitAfterStartRun;
    request.sessionEnding = flags.SessionEnding;
    (void)window.ConfirmSaveModifiedPattern(request.sessionEnding);

    const CloseSettings settings = ReadCloseSettings(window.Services().store);
    WindowCloseSteps steps(window);
    const CloseOutcome out = DecideClose(settings, request, steps);
    flags.LayoutSavedOnExit = flags.LayoutSavedOnExit || out.layoutSavedOnExit;
    flags.ShutdownDeclined = flags.ShutdownDeclined || out.shutdownDeclined;
    flags.ShutdownRequested = flags.ShutdownRequested || out.shutdownRequested;
    if (!out.goesAhead) return false;
    // The fade lets events through: no timer may start a run inside the closing window.
    window.Schedule().Stop();
    // Without translucency at creation the fade would not show on Windows either;
    // a caption animation has no counterpart on Linux desktops.
    if (settings.BootAnim && settings.BootAnim_ALPHA && window.TranslucentFades()) {
        FadeOut(window);
        flags.FadeDone = true;
    }
    return true;
}

}  // namespace hx::mainwin
