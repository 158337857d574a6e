#include "platform/PlayWaveFile.h"

#include "platform/Spawn.h"

namespace hx::platform {

bool PlayWaveFile(const std::string& path) {
    // An argument list, never a shell: the path is the user's text.
    for (const char* player : {"paplay", "aplay"}) {
        if (SpawnDetached(player, {path}).ok()) return true;
    }
    return false;
}

}  // namespace hx::platform
