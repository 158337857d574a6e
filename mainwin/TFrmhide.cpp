#include "mainwin/TFrmhide.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

#include "ui_TFrmhide.h"

namespace hx::mainwin {

namespace {

constexpr int kBelowMenuAndToolBar = 95;

}  // namespace

QRect SecurityWindowBounds(const QRect& mainBounds) {
    return {mainBounds.left(), mainBounds.top() + kBelowMenuAndToolBar, mainBounds.width(),
            mainBounds.height() - kBelowMenuAndToolBar};
}

bool StartsWindowMove(Qt::MouseButton button, int y, int height) {
    return button == Qt::LeftButton && y < height / 2;
}

TFrmhide::TFrmhide(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::TFrmhide>()) {
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Opaque on purpose (the filled background): a see-through cover would show what it is
    // meant to hide. A shade darker than the windows, so that it reads as a cover.
    setBackgroundRole(QPalette::Mid);
    setFocusPolicy(Qt::StrongFocus);
    // The main window taking the activation back (a click on it, the window manager after a
    // dialog) would take Alt+F4 with it.
    if (owner) owner->window()->installEventFilter(this);
}

TFrmhide::~TFrmhide() = default;

void TFrmhide::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    TakeFocus();
    emit Shown();
}

bool TFrmhide::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate && isVisible()) {
        QTimer::singleShot(0, this, &TFrmhide::TakeFocus);
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmhide::TakeFocus() {
    // An open menu or a box keeps the keyboard until it closes.
    if (!isVisible() || QApplication::activePopupWidget() || QApplication::activeModalWidget()) {
        return;
    }
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void TFrmhide::closeEvent(QCloseEvent* event) {
    event->accept();
    emit Closed();
}

void TFrmhide::mousePressEvent(QMouseEvent* event) {
    if (StartsWindowMove(event->button(), qRound(event->position().y()), height()) &&
        windowHandle()) {
        windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TFrmhide::keyPressEvent(QKeyEvent* event) {
    // Without a window manager nobody else turns Alt+F4 into a close.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier) {
        close();
        return;
    }
    if (TriggerOwnersCommand(*event)) return;
    QWidget::keyPressEvent(event);
}

bool TFrmhide::TriggerOwnersCommand(const QKeyEvent& event) {
    if (!parentWidget()) return false;
    const QKeySequence pressed(event.keyCombination());
    for (QAction* action : parentWidget()->window()->findChildren<QAction*>()) {
        if (action->isEnabled() && action->shortcuts().contains(pressed)) {
            action->trigger();
            return true;
        }
    }
    return false;
}

}  // namespace hx::mainwin
