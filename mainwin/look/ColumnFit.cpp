/*
 * For each visible column, sets the width its contents need, then widens it to the stored width
 * for that column when that is larger; columns past the end of the stored list keep the content
 * width.
 */
#include "mainwin/look/ColumnFit.h"

#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

namespace hx::mainwin {

void FitColumnsToContent(QTreeView& view, const std::vector<int>& storedWidths) {
    const QHeaderView& header = *view.header();
    for (int column = 0; column < header.count(); ++column) {
        if (header.isSectionHidden(column)) continue;
        view.resizeColumnToContents(column);
        const auto index = static_cast<std::size_t>(column);
        if (index < storedWidths.size() && storedWidths[index] > view.columnWidth(column))
            view.setColumnWidth(column, storedWidths[index]);
    }
}

}  // namespace hx::mainwin
