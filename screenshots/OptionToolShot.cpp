// The option tool's window, one picture per page, with a small database list.
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include "screenshots/SandboxOptionTool.h"
#include "screenshots/Shots.h"

namespace {

// Each page gets its own fresh tool with the same three entries and field texts, so the four
// pictures differ only in which tab is shown.
void TakePage(hx::shots::ShotContext& context, int page, const char* name) {
    hx::shots::SandboxOptionTool tool;
    hx::sqltool::TFrmsql& window = *tool.window;
    window.SetEntries({
        {true, "売上管理", "DISK", "D:\\backup\\売上管理.bak", "既存のメディアに上書き", "しない",
         "しない"},
        {false, "master", "DISK", "/var/opt/mssql/backup/master.bak", "メディアに追加", "しない",
         "する"},
        {true, "顧客", "TAPE", "\\\\.\\TAPE0", "既存のメディアに上書き", "する", "しない"},
    });
    window.findChild<QLineEdit*>(QStringLiteral("Edit_user"))->setText(QStringLiteral("sa"));
    window.findChild<QLineEdit*>(QStringLiteral("MaskEdit_pass"))
        ->setText(QStringLiteral("secret"));
    window.findChild<QLineEdit*>(QStringLiteral("Edit_isql"))
        ->setText(QStringLiteral("/opt/mssql-tools18/bin/sqlcmd"));
    window.findChild<QLineEdit*>(QStringLiteral("Edit_kokyuku"))
        ->setText(QStringLiteral("山田商事"));
    // setCurrentItem alone does not run the click handler, so LView1Click is called after it to
    // make the window react to the first row being picked.
    auto* list = window.findChild<QTreeWidget*>(QStringLiteral("LView1"));
    list->setCurrentItem(list->topLevelItem(0));
    window.LView1Click();
    // page is the PControl1 tab index. The registrations below pass 0 for the backup tab, 1 for
    // the list, 2 for settings and 3 for the schedule.
    window.findChild<QTabWidget*>(QStringLiteral("PControl1"))->setCurrentIndex(page);
    // The names are plain ASCII, so reading them as Latin-1 gives the same text.
    context.SaveWidget(window, QString::fromLatin1(name));
}

hx::shots::RegisterShot backup("option-tool-backup", [](hx::shots::ShotContext& context) {
    TakePage(context, 0, "option-tool-backup");
});
hx::shots::RegisterShot list("option-tool-list", [](hx::shots::ShotContext& context) {
    TakePage(context, 1, "option-tool-list");
});
hx::shots::RegisterShot settings("option-tool-settings", [](hx::shots::ShotContext& context) {
    TakePage(context, 2, "option-tool-settings");
});
hx::shots::RegisterShot schedule("option-tool-schedule", [](hx::shots::ShotContext& context) {
    TakePage(context, 3, "option-tool-schedule");
});

}  // namespace
