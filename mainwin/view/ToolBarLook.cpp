#include "mainwin/view/ToolBarLook.h"

#include <QToolBar>

namespace hx::mainwin {

void ApplyToolBarLook(QToolBar& bar, bool captions, bool gradient) {
    bar.setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // At most, not at least: a narrow window shows the bar's extension button instead of
    // growing.
    bar.setMaximumWidth(captions ? kToolBarWidthWithCaptions : kToolBarWidthIconsOnly);
    bar.setStyleSheet(gradient ? QStringLiteral("QToolBar { background: qlineargradient(x1:0, "
                                                "y1:0, x2:0, y2:1, stop:0 palette(light), "
                                                "stop:1 palette(mid)); }")
                               : QString());
    bar.update();
}

}  // namespace hx::mainwin
