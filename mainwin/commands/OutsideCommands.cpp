/*
 * Carries out the commands that hand work to outside programs. Free helpers work out what the log
 * commands need from the settings, which folder a selected row stands for and the web page URLs.
 * OutsideCommands combines them with the window's interfaces: boxes_ for dialogs, rows_ for the
 * selections, desktop_ for opening and searching, and program_ for settings, help and program
 * folders. No command keeps state between calls.
 */
#include "mainwin/commands/OutsideCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "common/settings/LogSettings.h"
#include "common/settings/SettingsStore.h"
#include "mainwin/commands/OutsideView.h"
#include "platform/DesktopOpener.h"
#include "platform/Paths.h"
#include "platform/Spawn.h"
#include "uishared/PathText.h"
#include "uishared/dialogs/DesktopOpen.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/dialogs/HelpService.h"

namespace hx::mainwin::commands {

namespace {

// The maker's web site; always over TLS.
constexpr char kWebSite[] = "https://www.zanmaku.com";

}  // namespace

// The viewer program and the log path come from the same store. For example, logdir "/d/log/" with
// LogFile "run" gives "/d/log/run.log" for the normal kind; the error kind takes ErrLogFile
// instead.
LogViewerStart ReadLogViewerStart(const common::SettingsStore& store, LogKind kind,
                                  const std::string& dataFolder) {
    // The very files the runs write: a viewer opened on another name shows nothing.
    const common::logs::LogSettings logs = common::logs::ReadLogSettings(store, dataFolder);
    LogViewerStart start;
    start.program = store.ReadText(common::logs::kLogEdit, "");
    // An empty stored value falls back to the key's default text.
    if (start.program.empty()) start.program = common::logs::kLogEdit.text;
    start.logPath =
        logs.logdir + (kind == LogKind::Normal ? logs.LogFile : logs.ErrLogFile) + ".log";
    start.logging = logs.logflg;
    return start;
}

// The text has three parts: a first line chosen by kind, the path on its own line, then, after a
// blank line, one of two explanations chosen by whether logging is on.
QString MissingLogText(LogKind kind, const QString& path, bool logging) {
    return (kind == LogKind::Normal ? QStringLiteral("ログファイルはまだありません。")
                                    : QStringLiteral("エラーログファイルはまだありません。")) +
           '\n' + path + QStringLiteral("\n\n") +
           (logging ? QStringLiteral("ログはバックアップの実行時に作られます。")
                    : QStringLiteral("ログを作らない設定になっています。\n"
                                     "共通オプション-ログ管理を確認してください。"));
}

QString SourceRowFolder(const common::SourceItemRow& row) {
    return uishared::PathText(platform::WithoutTrailingSep(platform::ParentWithSep(row.path)));
}

QString DestinationSearchFolder(const common::DestinationRow& row) {
    // The root is returned as is, so it never gets a second separator appended.
    if (platform::IsRoot(row.path)) return uishared::PathText(row.path);
    return uishared::PathText(platform::WithTrailingSep(row.path));
}

QUrl OnlineHelpUrl() {
    return QUrl(QString::fromLatin1(kWebSite) + QStringLiteral("/modules/onlinehelp/"));
}

QUrl HomePageUrl() {
    return QUrl(QString::fromLatin1(kWebSite) + QStringLiteral("/"));
}

void OutsideCommands::OpenFolder(const QString& folder) {
    desktop_.OpenUrl(QUrl::fromLocalFile(folder));
}

void OutsideCommands::OpenLogFile(LogKind kind) {
    // Pending events are handled before the settings are read and before any box or program is
    // started.
    QCoreApplication::processEvents();
    // The data folder is converted to bytes once. It is used both to find the log settings and as
    // the started program's working folder.
    const std::string dataFolder = uishared::PathBytes(program_.DataFolder());
    const LogViewerStart start = ReadLogViewerStart(program_.Store(), kind, dataFolder);
    const QString logPath = uishared::PathText(start.logPath);
    // Existence is checked on the text form of the path. A missing file ends the command with an
    // information box, and nothing is started.
    if (!QFileInfo::exists(logPath)) {
        boxes_.Dialogs().Message(boxes_.Owner(), MissingLogText(kind, logPath, start.logging),
                                 uishared::BoxIcon::Information);
        return;
    }
    // The desktop's opener ends by itself, and a failure then (no program for the file) is
    // said as its failed start is.
    if (start.program == platform::kDesktopOpener) {
        uishared::StartDesktopOpener(boxes_.Dialogs(), boxes_.Owner(), start.logPath, dataFolder);
        return;
    }
    // Any other program is started detached with the log path as its only argument. On failure,
    // the status's error goes into the report.
    const Status started = platform::SpawnDetached(start.program, {start.logPath}, dataFolder);
    if (!started) {
        uishared::ReportStartFailure(boxes_.Dialogs(), boxes_.Owner(),
                                     QString::fromStdString(start.program), started.error());
    }
}

void OutsideCommands::ExploreChosenFolder() {
    if (auto folder = boxes_.BrowseFolder(QStringLiteral("エクスプローラで開くフォルダの選択"),
                                          std::nullopt)) {
        OpenFolder(*folder);
    }
}

void OutsideCommands::SearchChosenFolder() {
    // Unlike the explore command, this passes the browse dialog an empty start folder rather than
    // none.
    if (auto folder =
            boxes_.BrowseFolder(QStringLiteral("検索ダイアログの開くフォルダ選択"), QString())) {
        desktop_.SearchIn(*folder);
    }
}

void OutsideCommands::ExploreSourceRow() {
    std::optional<common::SourceItemRow> row = rows_.SelectedSourceRow();
    OpenFolder(row ? SourceRowFolder(*row) : QDir::homePath());
}

void OutsideCommands::ExploreDestinationRow() {
    std::optional<common::DestinationRow> row = rows_.SelectedDestinationRow();
    // The destination path is opened as stored, without the trailing separator that the search
    // command adds.
    OpenFolder(row ? uishared::PathText(row->path) : QDir::homePath());
}

void OutsideCommands::SearchSourceRow() {
    if (std::optional<common::SourceItemRow> row = rows_.SelectedSourceRow()) {
        desktop_.SearchIn(SourceRowFolder(*row));
    }
}

void OutsideCommands::SearchDestinationRow() {
    if (std::optional<common::DestinationRow> row = rows_.SelectedDestinationRow()) {
        desktop_.SearchIn(DestinationSearchFolder(*row));
    }
}

void OutsideCommands::ShowSourceProperties() {
    if (std::optional<common::SourceItemRow> row = rows_.SelectedSourceRow()) {
        desktop_.ShowProperties(uishared::PathText(row->path));
    }
}

void OutsideCommands::ShowHelp() {
    program_.Help().ShowHelp(boxes_.Owner());
}

void OutsideCommands::OpenWebPage(const QUrl& url) {
    // Pending events are handled before the page is handed to the desktop.
    QCoreApplication::processEvents();
    desktop_.OpenUrl(url);
}

void OutsideCommands::StartOptionTool() {
    // ProgramFilesFolder ends with a separator, so the tool's name is appended directly. Unlike
    // the log viewer, no working folder is passed.
    const std::string program =
        uishared::PathBytes(program_.ProgramFilesFolder() + QStringLiteral("hxopt"));
    Status started = platform::SpawnDetached(program, {"-no"});
    if (started) return;
    uishared::BoxRequest request;
    request.owner = boxes_.Owner();
    // The box text is the fixed prefix with the status error filled in for %1.
    request.text = QStringLiteral("Exec Error %1").arg(started.error());
    request.icon = uishared::BoxIcon::Error;
    boxes_.Dialogs().ShowBox(request);
}

}  // namespace hx::mainwin::commands
