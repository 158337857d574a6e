/*
 * Gives a tree list its grid lines, pointer-following selection and underlines through one
 * delegate per list, which ApplyHotTrack makes on the first call and reuses later, updating its
 * style. The delegate underlines items as they are drawn, and the selection follows the pointer
 * through a connection that reads the delegate's current style.
 */
#include "mainwin/HotTrack.h"

#include <QTreeWidget>

namespace hx::mainwin {

void HotTrackDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const bool hot = option->state & QStyle::State_MouseOver;
    // Hot items take underlineHot and all others underlineCold, so the two can be set
    // independently.
    if ((hot && style.underlineHot) || (!hot && style.underlineCold)) {
        option->font.setUnderline(true);
    }
}

void ApplyHotTrack(QTreeWidget& list, const HotTrackStyle& style) {
    // Reusing the delegate keeps repeated calls from adding another itemEntered connection each
    // time.
    auto* delegate = qobject_cast<HotTrackDelegate*>(list.itemDelegate());
    if (!delegate) {
        delegate = new HotTrackDelegate(&list);
        list.setItemDelegate(delegate);
        // The selection follows the pointer only while hot tracking is on.
        QObject::connect(&list, &QTreeWidget::itemEntered, &list,
                         [&list, delegate](QTreeWidgetItem* item) {
                             // Read at each event, so a later call turning hotTrack off stops the
                             // selection following without disconnecting.
                             if (delegate->style.hotTrack) list.setCurrentItem(item);
                         });
    }
    delegate->style = style;
    // Mouse tracking is needed for itemEntered and the mouse-over state, and is turned off when no
    // style uses them.
    list.setMouseTracking(style.hotTrack || style.underlineHot || style.underlineCold);
    list.setStyleSheet(
        style.gridLines ? QStringLiteral("QTreeView::item { border-right: 1px solid "
                                         "palette(mid); border-bottom: 1px solid palette(mid); }")
                        : QString());
    if (style.hotTrack && style.handPoint) {
        list.viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        list.viewport()->unsetCursor();
    }
    // Repaints at once, so changed underlines and grid lines show without waiting for a mouse
    // move.
    list.viewport()->update();
}

}  // namespace hx::mainwin
