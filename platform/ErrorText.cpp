#include "platform/ErrorText.h"

#include <cstring>

namespace hx::platform {

std::string ErrorText(int code) {
    char buffer[256];
    // The GNU strerror_r may return a static string instead of filling the buffer.
    return strerror_r(code, buffer, sizeof buffer);
}

}  // namespace hx::platform
