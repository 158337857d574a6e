#pragma once

#include <string>

#include "engine/base/ItemRecords.h"
#include "platform/OutsideServices.h"
#include "platform/Volumes.h"

namespace hx::mainwin::run {

// The outcome of the destination's share login.
struct DestinationLogin {
    int result = platform::kShareNothingToDo;  // connected, nothing to do, or failed
    int errorCode = 0;                         // errno of a failed login
};

// Logs into the destination's share when its log-in setting is exactly "True"; otherwise there
// is nothing to do and the share service is not asked.
DestinationLogin LoginDestination(const std::string& path, const engine::TLogonItem& logon,
                                  platform::ShareLogin& shares);

// The result-pane line of a login: "Network resource connection: " and the share of the path
// when connected, "Network resource connection Error: " and the system's text when it failed,
// empty when there was nothing to do.
std::string DestinationLoginLine(const DestinationLogin& login, const std::string& path,
                                 const platform::Volumes& volumes);

}  // namespace hx::mainwin::run
