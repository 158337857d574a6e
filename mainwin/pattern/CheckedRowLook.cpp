/*
 * Picks a list row's text colour and strike-out from its check state and from whether its path is
 * compressed on disk. The delegate reads both from column 0, so every column of the row looks the
 * same.
 */
#include "mainwin/pattern/CheckedRowLook.h"

#include <QFile>

#include "platform/Attributes.h"

namespace hx::mainwin {

RowLook RowLookFor(bool checked, bool compressed) {
    RowLook look;
    if (compressed) look.colour = QColor(Qt::blue);
    if (!checked) {
        look.colour = QColor(192, 192, 192);
        look.strikeOut = true;
    }
    return look;
}

void CheckedRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QModelIndex first = index.siblingAtColumn(0);
    // A partially checked row also counts as checked, since only Unchecked is tested.
    const bool checked = first.data(Qt::CheckStateRole).toInt() != Qt::Unchecked;
    const QString path = first.data(Qt::DisplayRole).toString();
    // A path that no longer exists is not compressed: it keeps the normal colour.
    const bool compressed =
        !path.isEmpty() && platform::IsCompressed(QFile::encodeName(path).toStdString());
    const RowLook look = RowLookFor(checked, compressed);
    // An empty colour leaves the palette set up by the base class untouched.
    if (look.colour) option->palette.setColor(QPalette::Text, *look.colour);
    option->font.setStrikeOut(look.strikeOut);
}

}  // namespace hx::mainwin
