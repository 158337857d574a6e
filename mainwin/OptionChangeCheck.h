#pragma once

#include <functional>

class QObject;

namespace Ui {
class TFrmMain;
}

namespace hx::mainwin {

// Calls `check` (`TFrmMain::OptionChangeCheck`) whenever an option control of the pattern page
// changes state: a check box or radio button turned on or off, an option edit's text, the
// track bar or one of the two up-downs. A change counts however it came: a click, the
// keyboard, an assistive tool or the program itself. Whoever shows a pattern in the controls
// marks it as read afterwards.
void ConnectOptionChangeCheck(Ui::TFrmMain& ui, QObject* context, std::function<void()> check);

}  // namespace hx::mainwin
