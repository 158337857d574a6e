#pragma once

#include <functional>

class QObject;

namespace Ui {
class TFrmMain;
}

namespace hx::mainwin {

// Calls `check` (`TFrmMain::OptionChangeCheck`) on a click of the option check boxes and
// radio buttons and on a change of the option edits, the track bar and the two up-downs of
// the pattern page. The attribute check boxes CBox8 to CBox11 and CBox13 do not take part.
void ConnectOptionChangeCheck(Ui::TFrmMain& ui, QObject* context, std::function<void()> check);

}  // namespace hx::mainwin
