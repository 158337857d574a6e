/*
 * Ties the application's focus-window signal to an ActivationGate and calls the activate callback
 * whenever the gate reports an activation, either at first showing or on a focus change. The
 * watcher is parented to the main window, so it goes away with it.
 */
#include "mainwin/activation/ActivationWatcher.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace hx::mainwin {

FocusKind ClassifyFocusWindow(const QWindow* window, const QWindow* mainWindow) {
    if (!window) return FocusKind::Outside;
    if (window == mainWindow) return FocusKind::MainWindow;
    const Qt::WindowType type = window->type();
    // Pop-ups, tool tips, splash screens and windows that refuse focus count as transient, so the
    // gate ignores them and keeps the last own window.
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen ||
        window->flags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
        return FocusKind::Transient;
    }
    if (window->modality() != Qt::NonModal) return FocusKind::ModalDialog;
    return FocusKind::OwnWindow;
}

ActivationWatcher::ActivationWatcher(QWidget& mainWindow, std::function<void()> activate)
    : QObject(&mainWindow), main_(mainWindow), activate_(std::move(activate)) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            &ActivationWatcher::FocusWindowChanged);
}

void ActivationWatcher::Shown() {
    if (gate_.Shown()) activate_();
}

void ActivationWatcher::FocusWindowChanged(QWindow* window) {
    // The main window's handle is looked up on each change, not stored.
    if (gate_.FocusMoved(ClassifyFocusWindow(window, main_.windowHandle()))) activate_();
}

}  // namespace hx::mainwin
