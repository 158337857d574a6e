/*
 * Remembers the first showing and the program window that last had the focus, so the main window
 * counts as activated only at first showing or when the focus comes from another of its windows.
 */
#include "mainwin/activation/ActivationGate.h"

namespace hx::mainwin {

bool ActivationGate::Shown() {
    if (shown_) return false;
    shown_ = true;
    return true;
}

bool ActivationGate::FocusMoved(FocusKind to) {
    if (to == FocusKind::Transient || to == FocusKind::Outside) return false;
    const FocusKind from = lastOwn_;
    lastOwn_ = to;
    return to == FocusKind::MainWindow && shown_ && from == FocusKind::OwnWindow;
}

}  // namespace hx::mainwin
