/*
 * Hands the target to the desktop opener program without waiting for it.
 */
#include "platform/DesktopOpener.h"

#include "platform/Spawn.h"

namespace hx::platform {

Status OpenWithDesktop(const std::string& target) {
    return SpawnDetached(kDesktopOpener, {target});
}

}  // namespace hx::platform
