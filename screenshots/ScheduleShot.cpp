// The main window with the schedule report in the result pane, the drop-down menu of the tool
// button "自動更新" open, and the clock in the status bar.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "screenshots/SandboxMainWindow.h"
#include "screenshots/Shots.h"
#include "ui_TFrmMain.h"

namespace {

hx::shots::RegisterShot shot("schedule", [](hx::shots::ShotContext& context) {
    {
        hx::common::SettingsStore store(hx::common::SettingsStore::UserFolder());
        for (const auto& [name, value] : {std::pair{"TimeCnt", "30"},
                                          {"AccTime", "1"},
                                          {"RegH", "21"},
                                          {"RegM", "30"},
                                          {"Mon", "1"},
                                          {"Wed", "1"},
                                          {"Fri", "1"}}) {
            (void)store.WriteText("Settings", name, value);
        }
    }
    hx::shots::SandboxMainWindow sandbox;
    hx::mainwin::TFrmMain& window = *sandbox.window;
    window.move(0, 0);
    window.show();
    hx::shots::ShotContext::Settle();
    // A pattern with a source and a destination, so that the schedule can be armed.
    hx::common::Pattern pattern = window.CurrentPattern();
    hx::common::SourceItemRow source;
    source.path = QFile::encodeName(QDir::homePath() + QStringLiteral("/文書/")).toStdString();
    pattern.sources.push_back(source);
    hx::common::DestinationRow destination;
    destination.path = "/media/backup";
    pattern.destinations.push_back(destination);
    window.ShowPattern(pattern);
    window.UpdateRunActions();
    window.ui().Action_jidou_koushin->trigger();
    window.ui().Action_timer_kakunin->trigger();
    hx::shots::ShotContext::Settle();
    QToolButton* button = nullptr;
    for (QToolButton* b : window.ui().TBar1->findChildren<QToolButton*>()) {
        if (b->text() == QStringLiteral("自動更新")) button = b;
    }
    if (!button || !button->menu()) return;
    QMenu* menu = button->menu();
    menu->popup(button->mapToGlobal(button->rect().bottomLeft()));
    hx::shots::ShotContext::Settle();
    context.SaveScreen(QStringLiteral("schedule"), window.frameGeometry().united(menu->geometry()));
    menu->hide();
    window.ui().Action_jidou_koushin_kaijyo->trigger();
});

}  // namespace
