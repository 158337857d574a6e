#pragma once

#include <vector>

class QTreeView;

// Sizing of list columns, shared by the main window and the tool windows.
namespace hx::mainwin {

// Fits every shown column of `view` to its content and its caption, so that nothing is cut;
// a column keeps the width stored for it (`storedWidths[column]`, 0 or missing: none) when
// that is larger, as the user widened it.
void FitColumnsToContent(QTreeView& view, const std::vector<int>& storedWidths = {});

}  // namespace hx::mainwin
