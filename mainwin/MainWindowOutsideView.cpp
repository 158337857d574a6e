/*
 * Adapts the main window to the outside and tool commands' view. Each override forwards to one of
 * several places: the window's command view for boxes, beeps and folder choice, the window's
 * services, its list and edit controls, or the run state and flags the window keeps. A selected
 * row is found by matching the current item's top-level index to the rows the list reader returns.
 * The URL opener and the properties call use the services' function when it is set, and otherwise
 * fall back to the desktop. ConnectToolCommands ties each action's triggered signal to one tool,
 * outside or registry command, with the window as the context of every connection.
 */
#include "mainwin/MainWindowOutsideView.h"

#include <QAction>
#include <QTreeWidget>
#include <QUrl>

#include "mainwin/MainWindowCommandView.h"
#include "mainwin/PatternLists.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/commands/PatternEditing.h"
#include "platform/FileManager.h"
#include "ui_TFrmMain.h"
#include "uishared/PathText.h"
#include "uishared/dialogs/DesktopOpen.h"

namespace hx::mainwin {

namespace {

// The selected row of the list as `read` gives its rows; none when no row is selected.
template <class Row>
std::optional<Row> SelectedRow(const QTreeWidget& list,
                               std::vector<Row> (*read)(const QTreeWidget&)) {
    // A current item that is not also selected counts as no selection, so a row that stays current
    // after the selection is cleared is never acted on.
    QTreeWidgetItem* item = list.currentItem();
    if (!item || !item->isSelected()) return std::nullopt;
    // The top-level index is used as a position in `read`'s result, so rows are matched to items
    // purely by order.
    const int index = list.indexOfTopLevelItem(item);
    std::vector<Row> rows = read(list);
    // A child item gives -1 from indexOfTopLevelItem, and an item past the last read row gives an
    // index beyond the end. For example, index 3 with 3 rows yields none rather than an
    // out-of-range read.
    if (index < 0 || index >= static_cast<int>(rows.size())) return std::nullopt;
    return rows[static_cast<std::size_t>(index)];
}

}  // namespace

// When the services give an `openUrl`, it does the whole job. Only when it is empty does the
// shared desktop opener run, with the window as the owner of any box it shows.
bool OpenWithDesktop(TFrmMain& window, const QUrl& url) {
    if (window.Services().openUrl) return window.Services().openUrl(url);
    return uishared::OpenWithDesktop(window.Services().dialogs, &window, url);
}

QWidget* MainWindowOutsideView::Owner() {
    return w_.CommandView().Owner();
}

uishared::DialogService& MainWindowOutsideView::Dialogs() {
    return w_.CommandView().Dialogs();
}

void MainWindowOutsideView::WarnBeep() {
    w_.CommandView().WarnBeep();
}

std::optional<QString> MainWindowOutsideView::BrowseFolder(const QString& caption,
                                                           const std::optional<QString>& start) {
    return w_.CommandView().BrowseFolder(caption, start);
}

std::optional<common::SourceItemRow> MainWindowOutsideView::SelectedSourceRow() const {
    // The whole source list is read to pick out one row.
    return SelectedRow(*w_.ui().ListView_main, &ReadSourceRows);
}

std::optional<common::DestinationRow> MainWindowOutsideView::SelectedDestinationRow() const {
    return SelectedRow(*w_.ui().ListView_sub, &ReadDestinationRows);
}

bool MainWindowOutsideView::OpenUrl(const QUrl& url) {
    return OpenWithDesktop(w_, url);
}

void MainWindowOutsideView::SearchIn(const QString& folder) {
    w_.ShellFind(folder);
}

void MainWindowOutsideView::ShowProperties(const QString& path) {
    // When the services' function is empty, the path goes to the platform call as bytes through
    // PathBytes.
    if (w_.Services().showProperties) {
        w_.Services().showProperties(path);
    } else {
        platform::ShowItemProperties(uishared::PathBytes(path));
    }
}

common::SettingsStore& MainWindowOutsideView::Store() {
    return w_.Services().store;
}

QString MainWindowOutsideView::DataFolder() const {
    return w_.Services().programFolder;
}

QString MainWindowOutsideView::ProgramFilesFolder() const {
    return w_.ProgramFilesFolder();
}

uishared::HelpService& MainWindowOutsideView::Help() {
    return w_.Help();
}

std::vector<common::SourceItemRow> MainWindowOutsideView::SourceRows() const {
    return ReadSourceRows(*w_.ui().ListView_main);
}

std::vector<common::DestinationRow> MainWindowOutsideView::DestinationRows() const {
    return ReadDestinationRows(*w_.ui().ListView_sub);
}

void MainWindowOutsideView::SetSourceRows(const std::vector<common::SourceItemRow>& rows) {
    ShowSourceRows(*w_.ui().ListView_main, rows);
}

void MainWindowOutsideView::SetDestinationRows(const std::vector<common::DestinationRow>& rows) {
    ShowDestinationRows(*w_.ui().ListView_sub, rows);
}

void MainWindowOutsideView::AddSourceItem(const QString& path) {
    w_.AddSourceItem(path);
}

void MainWindowOutsideView::MarkListsModified() {
    w_.MarkListsModified();
}

void MainWindowOutsideView::UpdateRunActions() {
    w_.UpdateRunActions();
}

// Returns a reference, so the caller changes the sources' sort key in place, inside the window's
// pattern editing.
int& MainWindowOutsideView::SourceSortKey() {
    return w_.PatternEditing().sources.SortKey();
}

QString MainWindowOutsideView::GenerationFolder() const {
    return w_.ui().EdtSedFolder->text();
}

// The cancel flag lives in the run state of the window's engine host, so this reads and writes the
// same flag that the host's run holds.
bool MainWindowOutsideView::CancelRequested() const {
    return w_.Host().Run().CancelRequested;
}

void MainWindowOutsideView::SetCancelRequested(bool on) {
    w_.Host().Run().CancelRequested = on;
}

QFile* MainWindowOutsideView::ClipHistoryFile() {
    // Returns null unless the window's state marks the clip history as open, so callers test the
    // pointer rather than the flag.
    return w_.State().ClipHistoryOpen ? w_.ClipHistoryFile() : nullptr;
}

bool MainWindowOutsideView::OptionsChanged() const {
    return w_.Flags().OptionsChanged;
}

void MainWindowOutsideView::SetOptionsChanged() {
    w_.Flags().OptionsChanged = true;
}

const uishared::ToolWindows& MainWindowOutsideView::Tools() const {
    return w_.Services().tools;
}

QPoint MainWindowOutsideView::Position() const {
    return w_.pos();
}

void MainWindowOutsideView::MinimizeForTool() {
    // The flag is set before minimizing, and RestoreAfterTool clears it only after showNormal, so
    // it stays true through both window state changes.
    w_.Flags().MinimizedForTool = true;
    w_.showMinimized();
}

void MainWindowOutsideView::RestoreAfterTool() {
    w_.showNormal();
    w_.Flags().MinimizedForTool = false;
}

void MainWindowOutsideView::ApplyChangedOptions() {
    w_.ApplyChangedOptions();
}

void MainWindowOutsideView::ShowDestinationFreeSpace() {
    w_.ShowDestinationFreeSpace();
}

void MainWindowOutsideView::SetCloseWithoutAsking(bool on) {
    w_.Flags().CloseWithoutAsking = on;
}

void MainWindowOutsideView::Close() {
    w_.close();
}

// `view` is declared before `tools`, so it is made first and `tools` can be built on it; the
// actions are connected only once both exist.
WindowToolCommands::WindowToolCommands(TFrmMain& window) : view(window), tools(view) {
    ConnectToolCommands(window, tools);
}

void ConnectToolCommands(TFrmMain& window, commands::ToolCommands& tools) {
    Ui::TFrmMain& ui = window.ui();
    TFrmMain* w = &window;
    // The window is the context of each connection, so Qt drops every connection when the window
    // is destroyed.
    auto on = [w](QAction* action, auto handler) {
        QObject::connect(action, &QAction::triggered, w, handler);
    };
    commands::ToolWindowCommands* windows = &tools.windows;
    const uishared::ToolWindows& factories = window.Services().tools;
    // The inner lambda holds `factory` by reference into the window's services' `tools`, so that
    // member must live as long as the connection.
    auto placed = [windows](const uishared::ToolFactory& factory, QPoint offset) {
        return [windows, &factory, offset] { windows->ShowAt(factory, offset); };
    };
    on(ui.Action_option, [windows] { windows->ShowOptions(); });
    // Each placed tool opens through ShowAt with its own fixed offset, while the options,
    // explorer, wizard and clip history have their own show calls.
    on(ui.Action_setup, placed(factories.setup, commands::kSetupOffset));
    on(ui.Action_filesize_kakunin, placed(factories.fileSize, commands::kFileSizeOffset));
    on(ui.Action_deltool, placed(factories.delTool, commands::kDelToolOffset));
    on(ui.Action_version, placed(factories.version, commands::kVersionOffset));
    on(ui.Action_SedExp, [windows] { windows->ShowGenerationExplorer(); });
    on(ui.Action_backup_wiz, [windows] { windows->ShowBackupWizard(); });
    on(ui.Action_clip, [windows] { windows->ShowClipHistory(); });

    commands::OutsideCommands* outside = &tools.outside;
    using commands::LogKind;
    on(ui.Action_logfile_sansyo, [outside] { outside->OpenLogFile(LogKind::Normal); });
    on(ui.Action_err_logfile, [outside] { outside->OpenLogFile(LogKind::Error); });
    on(ui.Action_exp, [outside] { outside->ExploreChosenFolder(); });
    on(ui.Action_open_exp, [outside] { outside->ExploreSourceRow(); });
    on(ui.Action_open_exp_after, [outside] { outside->ExploreDestinationRow(); });
    on(ui.Action_findfile, [outside] { outside->SearchChosenFolder(); });
    on(ui.Action_open_findfile, [outside] { outside->SearchSourceRow(); });
    on(ui.Action_open_after_findfile, [outside] { outside->SearchDestinationRow(); });
    on(ui.Action_propreties, [outside] { outside->ShowSourceProperties(); });
    on(ui.Action_help, [outside] { outside->ShowHelp(); });
    on(ui.Action_onlinehelp, [outside] { outside->OpenWebPage(commands::OnlineHelpUrl()); });
    on(ui.Action_open_website, [outside] { outside->OpenWebPage(commands::HomePageUrl()); });

    commands::RegistryDeletion* registry = &tools.registry;
    on(ui.Action_gamensize_del, [registry] { registry->DeleteWindowLayout(); });
    on(ui.Action_hx2000_regdel, [registry] { registry->DeleteAllSettings(); });
    on(ui.Action_hx98_regdel, [registry] { registry->DeleteOlderProductSettings(); });
    // This action belongs to the outside commands, not the registry deletions, and starts the
    // option tool.
    on(ui.Action_hx_sql, [outside] { outside->StartOptionTool(); });
}

}  // namespace hx::mainwin
