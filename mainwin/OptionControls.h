#pragma once

#include "common/pattern/PatternOptionValues.h"

namespace Ui {
class TFrmMain;
}

namespace hx::mainwin {

// The option controls of the pattern page and the pattern's option values: one shows the
// values, the other reads them back. A radio group the values leave empty (0) shows with no
// button on.
void ShowOptionValues(Ui::TFrmMain& ui, const common::PatternOptionValues& values);
common::PatternOptionValues ReadOptionValues(const Ui::TFrmMain& ui);

}  // namespace hx::mainwin
