#pragma once

namespace hx::mainwin {

// Without a display (neither DISPLAY nor WAYLAND_DISPLAY) and with no platform chosen, Qt's
// offscreen platform is chosen, so a program started by cron needs no set-up. Call before the
// application object is made.
void ChooseHeadlessPlatform();

}  // namespace hx::mainwin
