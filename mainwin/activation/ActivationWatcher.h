#pragma once

#include <QObject>
#include <functional>

#include "mainwin/activation/ActivationGate.h"

class QWidget;
class QWindow;

namespace hx::mainwin {

// The kind of a window that got the focus, as the gate sees it.
FocusKind ClassifyFocusWindow(const QWindow* window, const QWindow* mainWindow);

// Follows the program's focus window and calls `activate` when the main window is activated
// (the window's showing tells it through Shown()). Qt's own window activation is no guide: it
// also comes after every modal dialog and every switch back from another program.
class ActivationWatcher : public QObject {
    Q_OBJECT
public:
    ActivationWatcher(QWidget& mainWindow, std::function<void()> activate);

    // The main window is visible now; activates it the first time.
    void Shown();

private:
    void FocusWindowChanged(QWindow* window);

    QWidget& main_;
    std::function<void()> activate_;
    ActivationGate gate_;
};

}  // namespace hx::mainwin
