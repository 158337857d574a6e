#pragma once

#include <vector>

class QTreeView;

namespace hx::mainwin::look {

// Keeps `columns` of `view` at least as wide as their caption and their longest text: as rows
// come in or change, and when the view's font changes. A column already wider, such as a width
// the user stored, keeps its width. Watches the model the view has when this is called.
void FitColumnsToContent(QTreeView& view, std::vector<int> columns);

}  // namespace hx::mainwin::look
