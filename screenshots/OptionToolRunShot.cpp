// The option tool's backup page after a run, with what a stand-in client printed in the log.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "screenshots/SandboxOptionTool.h"
#include "screenshots/Shots.h"

namespace {

// Prints what the real client prints for a backup of the database in its script.
constexpr const char* kStandIn = R"(#!/usr/bin/python3
import re, sys
script = open(sys.argv[sys.argv.index("-i") + 1], encoding="cp932").read()
name = re.search(r"\[(.*?)\]", script).group(1)
for p in (50, 100):
    print("%d パーセント処理されました。" % p)
print("データベース '%s'、ファイル '%s' (ファイル 1) の 328 ページを処理しました。" % (name, name))
print("BACKUP DATABASE により 330 ページが 0.120 秒で正常に処理されました (21.484 MB/秒)。")
)";

hx::shots::RegisterShot run("option-tool-run", [](hx::shots::ShotContext& context) {
    QTemporaryDir folder;
    const QString client = folder.filePath(QStringLiteral("sqlcmd"));
    QFile file(client);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(kStandIn);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    hx::shots::SandboxOptionTool tool;
    hx::sqltool::TFrmsql& window = *tool.window;
    window.SetEntries({
        {true, "売上管理", "DISK", "/var/opt/mssql/backup/売上管理.bak", "既存のメディアに上書き",
         "しない", "しない"},
        {false, "master", "DISK", "/var/opt/mssql/backup/master.bak", "メディアに追加", "しない",
         "する"},
    });
    window.findChild<QLineEdit*>(QStringLiteral("Edit_user"))->setText(QStringLiteral("sa"));
    window.findChild<QLineEdit*>(QStringLiteral("Edit_isql"))->setText(client);
    window.findChild<QAction*>(QStringLiteral("Action_DB_Backup"))->trigger();
    context.SaveWidget(window, QStringLiteral("option-tool-run"));
});

}  // namespace
