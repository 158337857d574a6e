#pragma once

#include <QString>
#include <optional>
#include <string>

#include "common/pattern/Pattern.h"

class QUrl;

namespace hx::common {
class SettingsStore;
}

// The commands that hand work to programs outside: the log viewer, the file manager for a
// folder or a search, the properties sheet, the help, the web pages and the option tool.
namespace hx::mainwin::commands {

class DesktopOpening;
class ProgramFiles;
class SelectedRows;
class WindowBoxes;

enum class LogKind { Normal, Error };

// The viewer and its one argument, from the settings (`LogEdit`, `logdir`, and `LogFile` or
// `ErrLogFile` with ".log", with the defaults the run writes its logs under); an empty
// `LogEdit` is the desktop's opener, as the options dialog shows it.
struct LogViewerStart {
    std::string program;
    std::string logPath;
    bool logging = false;  // `logflg`: the runs write their logs
};
LogViewerStart ReadLogViewerStart(const common::SettingsStore& store, LogKind kind,
                                  const std::string& dataFolder);
// What the log commands say about a log `path` that does not exist yet.
QString MissingLogText(LogKind kind, const QString& path, bool logging);

// The folder a source row stands for: a folder row's own path, a file row's folder, both
// without their trailing "/" (the root stays "/").
QString SourceRowFolder(const common::SourceItemRow& row);
// The folder that search opens for a destination row: its path with "/" unless it is the root.
QString DestinationSearchFolder(const common::DestinationRow& row);

// The web pages of `Action_onlinehelp` and `Action_open_website`.
QUrl OnlineHelpUrl();
QUrl HomePageUrl();

// Lives as long as the window.
class OutsideCommands {
public:
    OutsideCommands(WindowBoxes& boxes, SelectedRows& rows, DesktopOpening& desktop,
                    ProgramFiles& program)
        : boxes_(boxes), rows_(rows), desktop_(desktop), program_(program) {}

    // `Action_logfile_sansyo`, `Action_err_logfile`: starts the viewer in the data folder; a
    // log that does not exist yet is named in a box that says why, and a viewer that cannot
    // be started in one with the reason.
    void OpenLogFile(LogKind kind);
    // `Action_exp`, `Action_findfile`: a folder chosen in the window's browse dialog, opened in
    // the file manager (the desktop has no search window of its own to open on a folder).
    void ExploreChosenFolder();
    void SearchChosenFolder();
    // The source list's and the destination list's commands on their selected row. Explorer
    // with no row opens the home folder; search with no row does nothing.
    void ExploreSourceRow();
    void ExploreDestinationRow();
    void SearchSourceRow();
    void SearchDestinationRow();
    // `Action_propreties`: the selected source row's properties in the file manager.
    void ShowSourceProperties();
    void ShowHelp();  // `Action_help`
    void OpenWebPage(const QUrl& url);
    // `Action_hx_sql`: the option tool beside the program, started with "-no" alone; a start
    // that fails shows "Exec Error " and the error number.
    void StartOptionTool();

private:
    void OpenFolder(const QString& folder);

    WindowBoxes& boxes_;
    SelectedRows& rows_;
    DesktopOpening& desktop_;
    ProgramFiles& program_;
};

}  // namespace hx::mainwin::commands
