#pragma once

#include <string>

namespace hx::platform {

// The system's message text for an errno code, in the process locale.
std::string ErrorText(int code);

}  // namespace hx::platform
