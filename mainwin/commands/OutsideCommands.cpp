#include "mainwin/commands/OutsideCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QTreeWidget>
#include <QUrl>

#include "common/settings/LogSettings.h"
#include "common/settings/SettingsStore.h"
#include "mainwin/PatternLists.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/commands/MainToolHost.h"
#include "platform/Paths.h"
#include "platform/Spawn.h"
#include "ui_TFrmMain.h"
#include "uishared/PathText.h"
#include "uishared/dialogs/DesktopOpen.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::mainwin::commands {

namespace {

// The maker's web site; always over TLS.
constexpr char kWebSite[] = "https://www.zanmaku.com";

// The selected row of the list as `read` gives its rows; none when no row is selected.
template <class Row>
std::optional<Row> SelectedRow(const QTreeWidget& list,
                               std::vector<Row> (*read)(const QTreeWidget&)) {
    QTreeWidgetItem* item = list.currentItem();
    if (!item || !item->isSelected()) return std::nullopt;
    const int index = list.indexOfTopLevelItem(item);
    std::vector<Row> rows = read(list);
    if (index < 0 || index >= static_cast<int>(rows.size())) return std::nullopt;
    return rows[static_cast<std::size_t>(index)];
}

std::optional<common::SourceItemRow> SelectedSourceRow(TFrmMain& window) {
    return SelectedRow(*window.ui().ListView_main, &ReadSourceRows);
}

std::optional<common::DestinationRow> SelectedDestinationRow(TFrmMain& window) {
    return SelectedRow(*window.ui().ListView_sub, &ReadDestinationRows);
}

void OpenFolder(TFrmMain& window, const QString& folder) {
    OpenWithDesktop(window, QUrl::fromLocalFile(folder));
}

// The browse dialog with its caption; the chosen folder on OK.
std::optional<QString> BrowseFolder(TFrmMain& window, const QString& caption, bool fromStart) {
    uishared::TSHBrowseForFolderEx& browse = window.SHBrowseForFolder();
    browse.Caption = caption;
    if (fromStart) browse.SelectFolderName.clear();
    if (!browse.Execute()) return std::nullopt;
    return window.BrowsedFolder;
}

}  // namespace

LogViewerStart ReadLogViewerStart(const common::SettingsStore& store, LogKind kind,
                                  const std::string& dataFolder) {
    LogViewerStart start;
    start.program = store.ReadText(common::logs::kLogEdit, "");
    const std::string folder = store.ReadText(common::logs::kLogdir, dataFolder);
    const std::string name = kind == LogKind::Normal
                                 ? store.ReadText(common::logs::kLogFile, "")
                                 : store.ReadText(common::logs::kErrLogFile, "HX20Err");
    start.logPath = folder + name + ".log";
    return start;
}

void OpenLogFile(TFrmMain& window, LogKind kind) {
    QCoreApplication::processEvents();
    const std::string dataFolder = uishared::PathBytes(window.Services().programFolder);
    const LogViewerStart start = ReadLogViewerStart(window.Services().store, kind, dataFolder);
    if (start.program.empty()) return;
    const Status started = platform::SpawnDetached(start.program, {start.logPath}, dataFolder);
    if (!started) {
        uishared::ReportStartFailure(window.Services().dialogs, &window,
                                     QString::fromStdString(start.program), started.error());
    }
}

QString SourceRowFolder(const common::SourceItemRow& row) {
    return uishared::PathText(platform::WithoutTrailingSep(platform::ParentWithSep(row.path)));
}

QString DestinationSearchFolder(const common::DestinationRow& row) {
    if (platform::IsRoot(row.path)) return uishared::PathText(row.path);
    return uishared::PathText(platform::WithTrailingSep(row.path));
}

void ExploreChosenFolder(TFrmMain& window) {
    if (auto folder =
            BrowseFolder(window, QStringLiteral("エクスプローラで開くフォルダの選択"), false)) {
        OpenFolder(window, *folder);
    }
}

void SearchChosenFolder(TFrmMain& window) {
    if (auto folder =
            BrowseFolder(window, QStringLiteral("検索ダイアログの開くフォルダ選択"), true)) {
        window.ShellFind(*folder);
    }
}

void ExploreSourceRow(TFrmMain& window) {
    std::optional<common::SourceItemRow> row = SelectedSourceRow(window);
    OpenFolder(window, row ? SourceRowFolder(*row) : QDir::homePath());
}

void ExploreDestinationRow(TFrmMain& window) {
    std::optional<common::DestinationRow> row = SelectedDestinationRow(window);
    OpenFolder(window, row ? uishared::PathText(row->path) : QDir::homePath());
}

void SearchSourceRow(TFrmMain& window) {
    if (std::optional<common::SourceItemRow> row = SelectedSourceRow(window)) {
        window.ShellFind(SourceRowFolder(*row));
    }
}

void SearchDestinationRow(TFrmMain& window) {
    if (std::optional<common::DestinationRow> row = SelectedDestinationRow(window)) {
        window.ShellFind(DestinationSearchFolder(*row));
    }
}

void ShowSourceProperties(TFrmMain& window) {
    if (std::optional<common::SourceItemRow> row = SelectedSourceRow(window)) {
        ShowPropertiesOf(window, uishared::PathText(row->path));
    }
}

QUrl OnlineHelpUrl() {
    return QUrl(QString::fromLatin1(kWebSite) + QStringLiteral("/modules/onlinehelp/"));
}

QUrl HomePageUrl() {
    return QUrl(QString::fromLatin1(kWebSite) + QStringLiteral("/"));
}

void OpenWebPage(TFrmMain& window, const QUrl& url) {
    QCoreApplication::processEvents();
    OpenWithDesktop(window, url);
}

void StartOptionTool(TFrmMain& window) {
    const std::string program =
        uishared::PathBytes(window.ProgramFilesFolder() + QStringLiteral("hxopt"));
    Status started = platform::SpawnDetached(program, {"-no"});
    if (started) return;
    uishared::BoxRequest request;
    request.owner = &window;
    request.text = QStringLiteral("Exec Error %1").arg(started.error());
    request.icon = uishared::BoxIcon::Error;
    window.Services().dialogs.ShowBox(request);
}

}  // namespace hx::mainwin::commands
