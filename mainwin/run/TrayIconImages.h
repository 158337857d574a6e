#pragma once

#include <QIcon>
#include <array>

class QSystemTrayIcon;

namespace hx::mainwin::run {

// The image list of the notification-area icon `TrayIcon1`: image 0 is the icon it was made
// with, image 1 the busy image shown while a run copies (when the `Anim` setting is on).
class TrayIconImages {
public:
    explicit TrayIconImages(QSystemTrayIcon* tray);

    // Shows image `index` (0 or 1) on the tray icon; without a tray icon only remembers it.
    void SetIconIndex(int index);
    int iconIndex() const { return index_; }
    const QIcon& image(int index) const { return images_.at(index); }

private:
    QSystemTrayIcon* tray_;
    std::array<QIcon, 2> images_;
    int index_ = 0;
};

}  // namespace hx::mainwin::run
