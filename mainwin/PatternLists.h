#pragma once

#include <QString>

#include "common/pattern/Pattern.h"
#include "platform/TypeName.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace hx::mainwin {

// The source list `ListView_main` and the destination list `ListView_sub` hold the pattern's
// rows: the path as the row's caption, display columns rebuilt from the path, and the row's
// settings in the hidden columns. Passwords and keys are kept out of the column texts (in the
// item's data), so no view, copy or accessibility tool can show them.
void ShowSourceRows(QTreeWidget& list, const std::vector<common::SourceItemRow>& rows);
// Appends one row to the source list, with its file facts and icon.
void AppendSourceRow(QTreeWidget& list, const common::SourceItemRow& row);
// Puts a row made afresh from `row` in place of row `index` and makes it the current row.
void ReplaceSourceRow(QTreeWidget& list, int index, const common::SourceItemRow& row);
// Moves row `index` by `step` places, whole, and makes it the current row; false when either
// place lies outside the list.
bool MoveSourceRow(QTreeWidget& list, int index, int step);
void ShowDestinationRows(QTreeWidget& list, const std::vector<common::DestinationRow>& rows);
std::vector<common::SourceItemRow> ReadSourceRows(const QTreeWidget& list);
std::vector<common::DestinationRow> ReadDestinationRows(const QTreeWidget& list);
// One row of either list, as the readers above give it.
common::SourceItemRow ReadSourceRow(const QTreeWidgetItem& item);
common::DestinationRow ReadDestinationRow(const QTreeWidgetItem& item);

using platform::TypeNameText;

}  // namespace hx::mainwin
