/*
 * Drives one backup run: for each checked item the statement is written to the script file, the
 * resolved client runs it through CommandRunner, the script is removed, and a line is logged when
 * the client ended unclean. Timestamps come from hooks.now when it is set, otherwise from the
 * system clock. The stop hook is checked before each checked item and once after the last. The
 * password reaches the child only through the SQLCMDPASSWORD variable in its environment.
 */
#include "sqltool/run/DatabaseBackup.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <cstdio>

#include "engine/listtext/ReportTexts.h"
#include "platform/ErrorText.h"
#include "platform/ProcessGroup.h"
#include "sqltool/run/CommandRunner.h"
#include "sqltool/run/SqlScript.h"

namespace hx::sqltool {

namespace {

QString TimeText(const DatabaseBackupHooks& hooks) {
    return QString::fromStdString(
        engine::LogTimeText(hooks.now ? hooks.now() : std::time(nullptr)));
}

// position is the zero-based index; the line shows it one-based, so the first item reads 1.
QString SkipLine(std::size_t position) {
    return QStringLiteral("%1 番目のデータベースは制御文字を含むため、スキップしました。")
        .arg(position + 1);
}

}  // namespace

// A signal takes precedence over the exit code; with signal 0 and exit code 0 there is no line
// even when aborted. For example, signal 2 gives the client name and 2, then the signal's name in
// parentheses when SignalName knows one, then the abort mark if aborted.
std::optional<QString> ClientEndLine(const QString& client, const ClientEnd& end) {
    QString line;
    if (end.signal != 0) {
        const std::string name = platform::SignalName(end.signal);
        line = QStringLiteral("%1 の終了シグナル: %2").arg(client).arg(end.signal);
        if (!name.empty()) line += QStringLiteral(" (%1)").arg(QString::fromStdString(name));
    } else if (end.exitCode != 0) {
        line = QStringLiteral("%1 の終了コード: %2").arg(client).arg(end.exitCode);
    } else {
        return std::nullopt;
    }
    if (end.aborted) line += QStringLiteral("（中止）");
    return line;
}

DatabaseBackupResult RunDatabaseBackup(const DatabaseBackupRequest& request, CommandRunner& runner,
                                       const DatabaseBackupHooks& hooks) {
    // An empty list returns before the password check, so it writes no password line.
    if (request.items.empty()) return {RunOutcome::NothingToRun, {}};
    if (request.passwordUnreadable) {
        hooks.log(QString::fromUtf8(kPasswordUnreadable));
        return {RunOutcome::PasswordUnreadable, {}};
    }
    // An empty result means no such program; the run returns ClientMissing without a log line.
    const QString program = ResolveClient(request.client);
    if (program.isEmpty()) return {RunOutcome::ClientMissing, {}};
    // Without a stopRequested hook the run never stops early.
    auto stopRequested = [&] { return hooks.stopRequested && hooks.stopRequested(); };

    if (request.startEndLines)
        hooks.log(QStringLiteral("--- DBバックアップ開始 --- ") + TimeText(hooks));
    const QString script = QFile::decodeName(QByteArray::fromStdString(request.scriptPath));
    // The child inherits the whole system environment plus the trimmed password.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SQLCMDPASSWORD"), request.password.trimmed());
    const QString login = request.login.trimmed();
    // Only the program's file name appears in the end lines.
    const QString clientName = QFileInfo(program).fileName();
    for (std::size_t i = 0; i < request.items.size(); ++i) {
        const RunItem& item = request.items[i];
        // Unchecked items are passed over without a line and without asking the stop hook.
        if (!item.checked) continue;
        if (stopRequested()) return {RunOutcome::Stopped, {}};
        // An empty statement is logged with its one-based position and skipped; no script is
        // written for it.
        if (item.statement.empty()) {
            hooks.log(SkipLine(i));
            continue;
        }
        // The code page tells the client how to read the script. A write failure ends the whole
        // run with the path and the error text, and no end line follows a start line already
        // written.
        auto codePage = WriteSqlScript(request.scriptPath, item.statement);
        if (!codePage.ok()) {
            return {
                RunOutcome::Failed,
                QStringLiteral("スクリプトファイルを作成できませんでした。\n%1\n%2")
                    .arg(script, QString::fromStdString(platform::ErrorText(codePage.error())))};
        }
        QStringList output;
        const ClientEnd end = runner.RunCapture(program, ClientArguments(script, login, *codePage),
                                                environment, output);
        // The script is removed after every call, before the start failure is looked at.
        std::remove(request.scriptPath.c_str());
        if (end.failure) return {RunOutcome::Failed, *end.failure};
        if (auto line = ClientEndLine(clientName, end)) hooks.log(*line);
    }
    // Checked again so a stop requested during the last client returns Stopped without the end
    // line.
    if (stopRequested()) return {RunOutcome::Stopped, {}};
    if (request.startEndLines)
        hooks.log(QStringLiteral("--- DBバックアップ終了 --- ") + TimeText(hooks));
    return {RunOutcome::Done, {}};
}

}  // namespace hx::sqltool
