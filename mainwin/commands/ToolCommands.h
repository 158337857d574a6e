#pragma once

#include "mainwin/commands/MainToolHost.h"
#include "mainwin/commands/OutsideCommands.h"
#include "mainwin/commands/OutsideView.h"
#include "mainwin/commands/RegistryDeletion.h"
#include "mainwin/commands/ToolWindowCommands.h"

namespace hx::mainwin::commands {

// The tool and outside-program commands of the main window: the tool windows, the log viewers,
// the file manager, the help, the web pages, the settings deletions and the option tool, and
// the tools' host they share. Made with the window, which connects its actions to them.
struct ToolCommands {
    explicit ToolCommands(OutsideView& view)
        : host(view),
          outside(view, view, view, view),
          registry(view, view, view),
          windows(host, view, view, view, view) {}

    MainToolHost host;
    OutsideCommands outside;
    RegistryDeletion registry;
    ToolWindowCommands windows;
};

}  // namespace hx::mainwin::commands
