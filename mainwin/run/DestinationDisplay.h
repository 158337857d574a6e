#pragma once

#include "platform/Volumes.h"

namespace hx::mainwin {
class TFrmMain;
}

namespace hx::mainwin::run {

// The destination row's free-space and file-system columns in the stored unit (whose command
// gets the check mark), and the notice mail's free-space lines; nothing without a row.
void ShowDestinationRow(TFrmMain& window, const platform::Volumes& volumes);

}  // namespace hx::mainwin::run
