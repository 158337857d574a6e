#pragma once

#include <memory>

namespace hx::mainwin {
class TFrmMain;
}

namespace hx::mainwin::commands {

class MainToolHost;

// Connects the tool and outside-program commands of the main window: the tool windows, the
// log viewers, the file manager, the help, the web pages, the settings deletions and the
// option tool. Lives as long as the window.
class ToolCommands {
public:
    explicit ToolCommands(TFrmMain& window);
    ~ToolCommands();

    MainToolHost& host() { return *host_; }

private:
    TFrmMain& w_;
    std::unique_ptr<MainToolHost> host_;
};

}  // namespace hx::mainwin::commands
