#include "sqltool/run/DatabaseBackup.h"

#include <QFile>
#include <QProcessEnvironment>
#include <cstdio>

#include "engine/listtext/ReportTexts.h"
#include "platform/ErrorText.h"
#include "sqltool/run/CommandRunner.h"
#include "sqltool/run/SqlScript.h"

namespace hx::sqltool {

namespace {

QString TimeText(const DatabaseBackupHooks& hooks) {
    return QString::fromStdString(
        engine::LogTimeText(hooks.now ? hooks.now() : std::time(nullptr)));
}

QString SkipLine(std::size_t position) {
    return QStringLiteral("%1 番目のデータベースは制御文字を含むため、スキップしました。")
        .arg(position + 1);
}

}  // namespace

DatabaseBackupResult RunDatabaseBackup(const DatabaseBackupRequest& request, CommandRunner& runner,
                                       const DatabaseBackupHooks& hooks) {
    if (request.items.empty()) return {RunOutcome::NothingToRun, {}};
    const QString program = ResolveClient(request.client);
    if (program.isEmpty()) return {RunOutcome::ClientMissing, {}};
    auto stopRequested = [&] { return hooks.stopRequested && hooks.stopRequested(); };

    if (request.startEndLines)
        hooks.log(QStringLiteral("--- DBバックアップ開始 --- ") + TimeText(hooks));
    const QString script = QFile::decodeName(QByteArray::fromStdString(request.scriptPath));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SQLCMDPASSWORD"), request.password.trimmed());
    const QString login = request.login.trimmed();
    for (std::size_t i = 0; i < request.items.size(); ++i) {
        const RunItem& item = request.items[i];
        if (!item.checked) continue;
        if (stopRequested()) return {RunOutcome::Stopped, {}};
        if (item.statement.empty()) {
            hooks.log(SkipLine(i));
            continue;
        }
        auto codePage = WriteSqlScript(request.scriptPath, item.statement);
        if (!codePage.ok()) {
            return {
                RunOutcome::Failed,
                QStringLiteral("スクリプトファイルを作成できませんでした。\n%1\n%2")
                    .arg(script, QString::fromStdString(platform::ErrorText(codePage.error())))};
        }
        QStringList output;
        const std::optional<QString> failure = runner.RunCapture(
            program, ClientArguments(script, login, *codePage), environment, output);
        std::remove(request.scriptPath.c_str());
        if (failure) return {RunOutcome::Failed, *failure};
    }
    if (stopRequested()) return {RunOutcome::Stopped, {}};
    if (request.startEndLines)
        hooks.log(QStringLiteral("--- DBバックアップ終了 --- ") + TimeText(hooks));
    return {RunOutcome::Done, {}};
}

}  // namespace hx::sqltool
