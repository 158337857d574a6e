/*
 * Turns QSystemTrayIcon activations into TrayActivity reports and passes Show, Hide and Geometry
 * through to that icon.
 */
#include "sqltool/tray/QtTrayArea.h"

namespace hx::sqltool {

QtTrayArea::QtTrayArea() {
    // Trigger is reported as a single left click and Context as a right click; Unknown is not
    // reported at all.
    QObject::connect(&tray_, &QSystemTrayIcon::activated, [this](auto reason) {
        switch (reason) {
            case QSystemTrayIcon::Trigger:
                Report(TrayActivity::LeftClick);
                break;
            case QSystemTrayIcon::DoubleClick:
                Report(TrayActivity::LeftDouble);
                break;
            case QSystemTrayIcon::Context:
                Report(TrayActivity::RightClick);
                break;
            case QSystemTrayIcon::MiddleClick:
                Report(TrayActivity::MiddleClick);
                break;
            case QSystemTrayIcon::Unknown:
                break;
        }
    });
}

bool QtTrayArea::Available() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayArea::Show(const QIcon& icon, const QString& tip) {
    tray_.setIcon(icon);
    tray_.setToolTip(tip);
    // The icon and tip are updated on every call, while show is called only when the icon is
    // hidden.
    if (!tray_.isVisible()) tray_.show();
}

void QtTrayArea::Hide() {
    tray_.hide();
}

// The rectangle is whatever Qt reports for the icon, which is empty when the platform gives none.
QRect QtTrayArea::Geometry() const {
    return tray_.geometry();
}

}  // namespace hx::sqltool
