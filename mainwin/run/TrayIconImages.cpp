#include "mainwin/run/TrayIconImages.h"

#include <QApplication>
#include <QStyle>
#include <QSystemTrayIcon>

#include "mainwin/view/DeferredIcon.h"

namespace hx::mainwin::run {

TrayIconImages::TrayIconImages(QSystemTrayIcon* tray) : tray_(tray) {
    if (tray_) images_[0] = tray_->icon();
    // The style's own image keeps the busy look in line with the desktop theme.
    images_[1] =
        DeferredIcon([] { return QApplication::style()->standardIcon(QStyle::SP_BrowserReload); });
}

void TrayIconImages::SetIconIndex(int index) {
    index_ = index;
    if (tray_) tray_->setIcon(images_.at(index));
}

}  // namespace hx::mainwin::run
