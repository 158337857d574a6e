#pragma once

// When the main window counts as activated. The window re-reads its settings and shows its
// pattern again at its first showing and whenever the focus comes to it from another
// non-modal window of the program (the security window). A modal dialog the window opened
// hands the focus back without that, and so does a switch to another program and back to the
// same window; menus and tool tips do not count as windows here.
namespace hx::mainwin {

// Where the focus went.
enum class FocusKind {
    MainWindow,
    OwnWindow,    // another non-modal window of the program
    ModalDialog,  // a window of the program shown modally
    Transient,    // a menu, pop-up or tool tip
    Outside,      // no window of the program (another program has the focus)
};

class ActivationGate {
public:
    // The main window was shown; true the first time only.
    bool Shown();
    // The focus moved; true when this activates the main window.
    bool FocusMoved(FocusKind to);

private:
    bool shown_ = false;
    // The program's window that had the focus last; a switch to another program leaves it.
    FocusKind lastOwn_ = FocusKind::Outside;
};

}  // namespace hx::mainwin
