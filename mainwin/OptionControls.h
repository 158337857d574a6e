#pragma once

#include <QString>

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

}  // namespace hx::mainwin
