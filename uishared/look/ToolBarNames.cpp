#include "uishared/look/ToolBarNames.h"

#include <QToolBar>
#include <QToolButton>

namespace hx::uishared::look {

namespace {

// Qt's name for the button that opens the buttons a narrow bar cannot show.
constexpr char kExtensionButton[] = "qt_toolbar_ext_button";

}  // namespace

void NameToolBarButtons(QWidget& window) {
    for (QToolBar* bar : window.findChildren<QToolBar*>()) {
        for (QToolButton* button : bar->findChildren<QToolButton*>()) {
            if (!button->accessibleName().isEmpty()) continue;
            QString name = button->toolTip();
            if (name.isEmpty()) name = QString(button->text()).remove(QLatin1Char('&'));
            if (name.isEmpty() && button->objectName() == QLatin1String(kExtensionButton)) {
                name = QStringLiteral("その他のボタン");
            }
            button->setAccessibleName(name);
        }
    }
}

}  // namespace hx::uishared::look
