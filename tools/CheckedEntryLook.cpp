#include "tools/CheckedEntryLook.h"

#include <QColor>
#include <QFont>
#include <QTreeWidget>

namespace hx::tools {

void ShowCheckedEntryLook(QTreeWidgetItem& item, bool compressed) {
    if (item.checkState(0) != Qt::Checked) {
        QFont font = item.treeWidget() ? item.treeWidget()->font() : item.font(0);
        font.setStrikeOut(true);
        item.setFont(0, font);
        item.setForeground(0, QColor(0xC0, 0xC0, 0xC0));
        return;
    }
    // No font or colour of its own: the list's, which follows the program's look.
    item.setData(0, Qt::FontRole, QVariant());
    if (compressed) {
        item.setForeground(0, QColor(0, 0, 0xFF));
    } else {
        item.setData(0, Qt::ForegroundRole, QVariant());
    }
}

}  // namespace hx::tools
