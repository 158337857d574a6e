#pragma once

#include <QSystemTrayIcon>

#include "sqltool/tray/TrayArea.h"

namespace hx::sqltool {

// The notification area through Qt, which speaks to the desktop's tray (XEmbed or
// StatusNotifierItem) and docks a shown icon again when the tray is restarted.
class QtTrayArea : public TrayArea {
public:
    QtTrayArea();

    bool Available() const override;
    void Show(const QIcon& icon, const QString& tip) override;
    void Hide() override;
    QRect Geometry() const override;

private:
    QSystemTrayIcon tray_;
};

}  // namespace hx::sqltool
