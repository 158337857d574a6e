#pragma once

#include <QStringList>
#include <functional>

// What both programs do first, before their application object exists.
namespace hx::uishared {

// Without a display (neither DISPLAY nor WAYLAND_DISPLAY) and with no platform chosen, Qt's
// offscreen platform is chosen, so a program started by cron needs no set-up. Call before the
// application object is made.
void ChooseHeadlessPlatform();

// The program's arguments as given: the application object takes Qt's own options such as
// "-style" out of argv.
QStringList ProgramArguments(int argc, char** argv);

// Runs the rest of main. A limit of the system met outside a run's own net (no memory or thread
// to be had) ends the program with a line on standard error and status 2, never an abort.
int RunWithinLimits(const char* program, const std::function<int()>& rest);

}  // namespace hx::uishared
