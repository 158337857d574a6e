/*
 * Connects the main window's tool, outside-program, help and settings-deletion actions to the
 * functions that carry them out, each through a lambda holding a pointer to the window. The window
 * is the context of every connection, so all of them end when it is destroyed. The tool host made
 * here is owned by this object and reaches the tool windows through a raw pointer, so this object
 * must live as long as those connections.
 */
#include "mainwin/commands/ToolCommands.h"

#include <QAction>

#include "mainwin/TFrmMain.h"
#include "mainwin/commands/MainToolHost.h"
#include "mainwin/commands/OutsideCommands.h"
#include "mainwin/commands/RegistryDeletion.h"
#include "mainwin/commands/ToolWindowCommands.h"
#include "ui_TFrmMain.h"
#include "uishared/dialogs/HelpService.h"

namespace hx::mainwin::commands {

ToolCommands::ToolCommands(TFrmMain& window)
    : w_(window), host_(std::make_unique<MainToolHost>(window)) {
    Ui::TFrmMain& ui = w_.ui();
    TFrmMain* w = &w_;
    uishared::ToolHost* host = host_.get();
    // Each action's triggered signal runs its handler, with the window as the connection's context
    // object.
    auto on = [w](QAction* action, auto handler) {
        QObject::connect(action, &QAction::triggered, w, handler);
    };
    const uishared::ToolWindows& tools = w_.Services().tools;
    // Builds the handler for a tool placed at a fixed offset from the window's current position; a
    // window at (100, 50) opens the setup tool at (250, 150). The factory is held by reference, so
    // the window's tool set must outlive the connections.
    auto placed = [w, host](const uishared::ToolFactory& factory, QPoint offset) {
        return [w, host, &factory, offset] {
            RunToolWindow(*w, *host, factory,
                          [w, offset](QWidget& tool) { tool.move(w->pos() + offset); });
        };
    };
    on(ui.Action_option, [w, host] { ShowOptions(*w, *host); });
    on(ui.Action_setup, placed(tools.setup, kSetupOffset));
    on(ui.Action_filesize_kakunin, placed(tools.fileSize, kFileSizeOffset));
    on(ui.Action_deltool, placed(tools.delTool, kDelToolOffset));
    on(ui.Action_version, placed(tools.version, kVersionOffset));
    on(ui.Action_SedExp, [w, host] { ShowGenerationExplorer(*w, *host); });
    on(ui.Action_backup_wiz, [w, host] { ShowBackupWizard(*w, *host); });
    on(ui.Action_clip, [w] { ShowClipHistory(*w); });

    // The remaining actions need only the window, not the tool host.
    on(ui.Action_logfile_sansyo, [w] { OpenLogFile(*w, LogKind::Normal); });
    on(ui.Action_err_logfile, [w] { OpenLogFile(*w, LogKind::Error); });
    on(ui.Action_exp, [w] { ExploreChosenFolder(*w); });
    on(ui.Action_open_exp, [w] { ExploreSourceRow(*w); });
    on(ui.Action_open_exp_after, [w] { ExploreDestinationRow(*w); });
    on(ui.Action_findfile, [w] { SearchChosenFolder(*w); });
    on(ui.Action_open_findfile, [w] { SearchSourceRow(*w); });
    on(ui.Action_open_after_findfile, [w] { SearchDestinationRow(*w); });
    on(ui.Action_propreties, [w] { ShowSourceProperties(*w); });
    on(ui.Action_help, [w] { w->Help().ShowHelp(w); });
    on(ui.Action_onlinehelp, [w] { OpenWebPage(*w, OnlineHelpUrl()); });
    on(ui.Action_open_website, [w] { OpenWebPage(*w, HomePageUrl()); });
    on(ui.Action_gamensize_del, [w] { DeleteWindowLayout(*w); });
    on(ui.Action_hx2000_regdel, [w] { DeleteAllSettings(*w); });
    on(ui.Action_hx98_regdel, [w] { DeleteOlderProductSettings(*w); });
    on(ui.Action_hx_sql, [w] { StartOptionTool(*w); });
}

ToolCommands::~ToolCommands() = default;

}  // namespace hx::mainwin::commands
