#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <optional>

// How the rows of the source list and of the exclusion list are drawn: a row whose path is
// compressed on disk in blue, a row not in force (unchecked) struck out in silver, which wins.
namespace hx::mainwin {

struct RowLook {
    std::optional<QColor> colour;  // empty: the list's own
    bool strikeOut = false;
};

RowLook RowLookFor(bool checked, bool compressed);

// Draws every column of a row by the check mark and path of its first column.
class CheckedRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The drawing options of `index`, with the row's look applied.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace hx::mainwin
