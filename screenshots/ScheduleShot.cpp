// The main window with the schedule report in the result pane, the drop-down menu of the tool
// button "自動更新" open, and the clock in the status bar.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "common/settings/ScheduleSettings.h"
#include "common/settings/SettingsStore.h"
#include "screenshots/SandboxMainWindow.h"
#include "screenshots/Shots.h"
#include "ui_TFrmMain.h"

namespace {

hx::shots::RegisterShot shot("schedule", [](hx::shots::ShotContext& context) {
    {
        hx::common::SettingsStore store(hx::common::SettingsStore::UserFolder());
        namespace schedule = hx::common::schedule;
        // Each pair holds a pointer to a setting and its text: a count of 30, 21:30, and a 1 for
        // each of Monday, Wednesday and Friday.
        for (const auto& [setting, value] : {std::pair{&schedule::kTimeCnt, "30"},
                                             {&schedule::kAccTime, "1"},
                                             {&schedule::kRegH, "21"},
                                             {&schedule::kRegM, "30"},
                                             {&schedule::kMon, "1"},
                                             {&schedule::kWed, "1"},
                                             {&schedule::kFri, "1"}}) {
            (void)store.WriteText(*setting, value);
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
    // The schedule is armed and then the timer check action is run, followed by a settle, so that
    // the result pane and the status bar clock have content.
    window.ui().Action_jidou_koushin->trigger();
    window.ui().Action_timer_kakunin->trigger();
    hx::shots::ShotContext::Settle();
    QToolButton* button = nullptr;
    // The toolbar button is found by its text. If several buttons matched, the last one found
    // would win.
    for (QToolButton* b : window.ui().TBar1->findChildren<QToolButton*>()) {
        if (b->text() == QStringLiteral("自動更新")) button = b;
    }
    // If the button or its menu is missing, the shot ends without saving a picture and leaves the
    // schedule armed.
    if (!button || !button->menu()) return;
    QMenu* menu = button->menu();
    menu->popup(button->mapToGlobal(button->rect().bottomLeft()));
    hx::shots::ShotContext::Settle();
    // The picture is the window frame united with the menu's rectangle, because the open menu can
    // extend below the window.
    context.SaveScreen(QStringLiteral("schedule"), window.frameGeometry().united(menu->geometry()));
    menu->hide();
    // The schedule is released after the menu is hidden, so it does not stay armed after the
    // picture.
    window.ui().Action_jidou_koushin_kaijyo->trigger();
});

}  // namespace
