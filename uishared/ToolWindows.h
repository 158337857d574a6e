#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace hx::uishared {

class ToolHost;

// Makes a tool's window over the main window's interface, ready to be placed and run modally.
using ToolFactory = std::function<std::unique_ptr<QDialog>(ToolHost&)>;

// The windows the main window's tool commands open. Each tool fills in its own; a command
// whose tool has none does nothing.
struct ToolWindows {
    ToolFactory option;    // TFrmOption
    ToolFactory setup;     // TFrmSetup
    ToolFactory fileSize;  // TFrmSize
    ToolFactory delTool;   // TFrmDel
    ToolFactory version;   // TAboutBox
    ToolFactory sedTool;   // TFrmSedTool
    ToolFactory wizard;    // TFrmWiz
    // The clipboard history window lives from the program's start to its end: its maker keeps
    // it, and the command only shows it.
    std::function<QDialog*()> clip;
};

}  // namespace hx::uishared
