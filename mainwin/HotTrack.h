#pragma once

#include <QStyledItemDelegate>

class QTreeWidget;

namespace hx::mainwin {

// The look of a list: grid lines, selection that follows the pointer, and the hot-track
// styles (hand pointer, underline of the other items, underline of the item under the pointer).
struct HotTrackStyle {
    bool gridLines = false;
    bool hotTrack = false;
    bool handPoint = false;
    bool underlineCold = false;
    bool underlineHot = false;
};

// Draws the underlines of the hot-track styles.
class HotTrackDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    HotTrackStyle style;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// Applies the whole style at once, so turning every style off removes them all.
void ApplyHotTrack(QTreeWidget& list, const HotTrackStyle& style);

}  // namespace hx::mainwin
