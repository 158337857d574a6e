#pragma once

#include <string>

namespace hx::platform {

// Starts `paplay`, else `aplay`, on the wave file without waiting; false when neither starts.
bool PlayWaveFile(const std::string& path);

}  // namespace hx::platform
