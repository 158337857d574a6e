// The main window's events: the close, the state change, the resize, drag and drop; and where
// they lead: the notification area and the end of the program.
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "mainwin/TFrmMain.h"
#include "mainwin/TFrmhide.h"
#include "mainwin/WindowClose.h"
#include "mainwin/run/BackupRun.h"

namespace hx::mainwin {

void TFrmMain::EndApplication() {
    flags_.ExitRequested = true;
    QCoreApplication::quit();
}

void TFrmMain::CloseForSessionEnd() {
    flags_.SessionEnding = true;
    close();
}

int TFrmMain::ExitStatus() const {
    if (state_.QuitAfterStartRun) {
        const int status = backupRun_ ? backupRun_->ExitStatus() : 2;
        // The backup is there, but not every path given to the pattern: not a clean run.
        return status == 0 && state_.PatternSaveFailed ? 1 : status;
    }
    return flags_.RunCancelledByClose ? 2 : 0;
}

std::string TFrmMain::NotRunReason() const {
    return backupRun_ ? backupRun_->NotRunReason() : std::string();
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    if (CloseMainWindow(*this)) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TFrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !flags_.MinimizedForTool) {
        MinimizeToTray();
    }
}

void TFrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The status line's panel takes up what the window gains or loses in width.
    QLabel& panel = *statusPanels_[0];
    panel.setMaximumWidth(std::max(0, panel.maximumWidth() + width() - shownWidth_));
    shownWidth_ = width();
    KeepSecurityWindowPlaced();
}

namespace {

// Only the names are taken: a move would let the drag source delete the files.
bool TakeNamesOnly(QDropEvent& event) {
    if (event.possibleActions() & Qt::CopyAction) {
        event.setDropAction(Qt::CopyAction);
    } else if (event.possibleActions() & Qt::LinkAction) {
        event.setDropAction(Qt::LinkAction);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void TFrmMain::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }) &&
        TakeNamesOnly(*event)) {
        event->accept();
    }
}

void TFrmMain::dragMoveEvent(QDragMoveEvent* event) {
    if (TakeNamesOnly(*event)) event->accept();
}

void TFrmMain::dropEvent(QDropEvent* event) {
    QStringList paths = DroppedSourcePaths(*event->mimeData());
    if (paths.isEmpty() || !TakeNamesOnly(*event)) return;
    event->accept();
    // The drag source waits until the drop returns, so the rows, and any duplicate message,
    // come afterwards.
    QMetaObject::invokeMethod(
        this, [this, paths] { AddDroppedSources(paths, *this); }, Qt::QueuedConnection);
}

void TFrmMain::ProcessPendingMessages() {
    // Repaints only: a click meanwhile must not start anything in the middle of the adding.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmMain::MinimizeToTray() {
    if (flags_.SecurityWindowShown && security_) {
        state_.SecurityWindowWanted = true;
        security_->close();
    }
    // Only with a notification area: otherwise a hidden window could not be reached again.
    QTimer::singleShot(1000, this, [this] {
        if (state_.TrayResident && TrayAvailable() && isMinimized()) hide();
    });
}

void TFrmMain::RestoreFromTray() {
    flags_.ShownFromTray = true;
    show();
    QCoreApplication::processEvents();
    showNormal();
    if (state_.SecurityWindowWanted) ExecuteSecurity();
    raise();
    activateWindow();
}

}  // namespace hx::mainwin
