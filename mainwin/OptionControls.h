#pragma once

#include <QString>
#include <vector>

#include "common/pattern/PatternOptionValues.h"

class QTreeWidget;

namespace Ui {
class TFrmMain;
}

namespace hx::mainwin {

// The option controls of the pattern page and the pattern's option values: one shows the
// values, the other reads them back; the one place that pairs each control with its field. A radio
// group the values leave empty (0) shows with no button on.
void ShowOptionValues(Ui::TFrmMain& ui, const common::PatternOptionValues& values);
common::PatternOptionValues ReadOptionValues(const Ui::TFrmMain& ui);
// Appends a row to the exclusion list `Lvexc`, checked when it is in force.
void AppendExclusionRow(QTreeWidget& list, const QString& path, bool checked);
// The exclusion list holds `rows` and nothing else, inserted at once: whoever follows the list
// hears of one insertion, not of one per row.
void ShowExclusionRows(QTreeWidget& list, const std::vector<common::ExclusionRow>& rows);

}  // namespace hx::mainwin
