#pragma once

namespace hx::mainwin {

// Flags of the window's life; the window's creation clears them.
struct WindowFlags {
    bool FadeDone = false;           // the opening fade has run
    bool ClockRunFired = false;      // the time-of-day run started in this minute
    bool ShownFromTray = false;      // restored from the notification area
    bool LayoutSavedOnExit = false;  // the layout was written when the window closed
    bool ShutdownDeclined = false;   // No to the shut-down question of the end-of-run close
    bool ShutdownRequested = false;  // the end-of-run close asked for the shut-down itself
    bool OptionsChanged = false;     // the options dialog changed settings; never cleared
    bool SecurityWindowShown = false;
    // The close skips the quit question and the layout save: a command has just deleted the
    // keys the layout would be written to.
    bool CloseWithoutAsking = false;
    bool CloseAfterRun = false;        // the end actions of a run are closing the window
    bool SessionEnding = false;        // SIGTERM/SIGHUP: a close that asks nothing
    bool CloseWhenRunEnds = false;     // a close came during a run: it closes after the run
    bool RunCancelledByClose = false;  // for the exit status
    bool ExitRequested = false;        // the close went through: the program ends
    // Minimised by a command for the time a tool window is open: not the user's minimise, so
    // it does not go into the notification area.
    bool MinimizedForTool = false;
};

}  // namespace hx::mainwin
