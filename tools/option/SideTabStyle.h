#pragma once

class QTabWidget;

namespace hx::tools::option {

// Puts the tabs of `pages` in a column at its left, one caption per row, each read level and
// whole: the options dialog has more pages than one row of tabs can name.
void ShowTabsInRows(QTabWidget& pages);

}  // namespace hx::tools::option
