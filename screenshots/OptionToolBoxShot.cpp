// A box of the option tool with one of its shortest texts: a run whose client is missing. The
// picture is the box's frame, so under a window manager it shows the title bar too.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "screenshots/SandboxOptionTool.h"
#include "screenshots/Shots.h"

namespace {

hx::shots::RegisterShot shot("option-tool-box", [](hx::shots::ShotContext& context) {
    // The boxes take the application's title, which the tool sets at its start.
    const QString programName = QApplication::applicationName();
    QApplication::setApplicationName(QStringLiteral("HX2000 - SQL Tool"));
    hx::shots::SandboxOptionTool tool;
    hx::sqltool::TFrmsql& window = *tool.window;
    window.SetEntries({{true, "master", "DISK", "/var/opt/mssql/backup/master.bak",
                        "既存のメディアに上書き", "しない", "しない"}});
    window.findChild<QLineEdit*>(QStringLiteral("Edit_isql"))
        ->setText(QStringLiteral("/opt/mssql-tools18/bin/sqlcmd"));
    hx::shots::ShotContext::Settle();
    QTimer::singleShot(800, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        context.SaveScreen(QStringLiteral("option-tool-box"), box->frameGeometry());
        box->reject();
    });
    window.Action_DB_BackupExecute();
    QApplication::setApplicationName(programName);
});

}  // namespace
