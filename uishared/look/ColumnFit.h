#pragma once

#include <vector>

class QTreeView;

// Sizing of list columns, shared by the main window and the tool windows.
namespace hx::uishared::look {

// Fits every shown column of `view` to its content and its caption once, so that nothing is cut;
// a column keeps the width stored for it (`storedWidths[column]`, 0 or missing: none) when
// that is larger, as the user widened it.
void FitColumnsToContent(QTreeView& view, const std::vector<int>& storedWidths = {});

// Keeps `columns` of `view` at least as wide as their caption and their longest text: as rows
// come in or change while the view is shown, when it is shown, and when its font changes. A
// column already wider, such as a width the user stored, keeps its width. Watches the model the
// view has when this is called.
void KeepColumnsFitted(QTreeView& view, std::vector<int> columns);

}  // namespace hx::uishared::look
