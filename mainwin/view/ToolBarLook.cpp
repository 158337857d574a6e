#include "mainwin/view/ToolBarLook.h"

#include <QToolBar>

namespace hx::mainwin {

void ApplyToolBarLook(QToolBar& bar, bool captions, bool gradient) {
    bar.setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // At most, not at least: a narrow window shows the bar's extension button instead of
    // growing.
    bar.setMaximumWidth(captions ? kToolBarWidthWithCaptions : kToolBarWidthIconsOnly);
    if (gradient) {
        // Concrete colours, since palette() references do not reach gradient stops; without a
        // border rule the bar would be drawn black.
        const QColor face = bar.palette().color(QPalette::Button);
        bar.setStyleSheet(QStringLiteral("QToolBar { background: qlineargradient(x1:0, y1:0, "
                                         "x2:0, y2:1, stop:0 %1, stop:1 %2); border: 0px; }")
                              .arg(face.lighter(112).name(), face.darker(112).name()));
    } else {
        bar.setStyleSheet(QString());
    }
    bar.update();
}

}  // namespace hx::mainwin
