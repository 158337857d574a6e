// The pattern page "パターン別設定" at its exclusion settings: a size exclusion and an exclusion
// list with one row not in force, under the file menu opened at its recent-pattern
// submenu with three entries.
#include <QDir>
#include <QMenu>
#include <QMenuBar>

#include "common/pattern/PatternFileWriter.h"
#include "mainwin/commands/PatternEditing.h"
#include "screenshots/SandboxMainWindow.h"
#include "screenshots/Shots.h"
#include "ui_TFrmMain.h"
#include "uishared/PathText.h"

namespace {

hx::shots::RegisterShot shot("pattern-history", [](hx::shots::ShotContext& context) {
    hx::shots::SandboxMainWindow sandbox;
    hx::mainwin::TFrmMain& window = *sandbox.window;
    // cleanPath removes any trailing slash, so one is added back, letting file names be appended
    // directly below.
    const QString folder = QDir::cleanPath(QDir::homePath() + QStringLiteral("/パターン")) + '/';
    QDir().mkpath(folder);
    // One pattern is built here and saved under each of the three names in the loop below.
    hx::common::Pattern pattern;
    hx::common::SourceItemRow source;
    source.path = QDir::homePath().toStdString();
    pattern.sources.push_back(source);
    hx::common::PatternOptionValues& options = pattern.options;
    options.generations = true;
    options.generationFolder = (QDir::homePath() + QStringLiteral("/世代")).toStdString();
    options.sizeExclusion = true;
    // The size limit is kept as text, not as a number.
    options.sizeExclusionKb = "500000";
    // The second row's flag is false, so it is the exclusion row that is not in force.
    options.exclusions = {{true, QDir::homePath().toStdString() + "/.cache"},
                          {false, QDir::homePath().toStdString() + "/ダウンロード"}};
    hx::common::SecretBoxSealer sealer(sandbox.store.secrets());
    // For each name the file is saved first, then SetPatternIdentity makes that name current and
    // AddCurrent records it. This adds one history entry per name, three in all.
    for (const char* name : {"R&D資料", "週次", "日次"}) {
        const QString path = folder + QString::fromUtf8(name) + QStringLiteral(".hxp");
        (void)hx::common::SavePatternFile(hx::uishared::PathBytes(path), pattern, sealer);
        window.SetPatternIdentity(folder, QString::fromUtf8(name));
        window.PatternEditing().history.AddCurrent();
    }
    // After the loop the window loads the last saved file, 日次, and shows its path as the title.
    window.LoadPatternIntoWindow(folder + QStringLiteral("日次.hxp"));
    window.SetPatternTitle(folder + QStringLiteral("日次.hxp"));
    Ui::TFrmMain& ui = window.ui();
    ui.PControl1->setCurrentWidget(ui.TSheet2);
    // The tab holding the exclusion list Lvexc is found by searching, not by a fixed index.
    for (int i = 0; i < ui.PControl2->count(); ++i) {
        if (ui.PControl2->widget(i)->isAncestorOf(ui.Lvexc)) ui.PControl2->setCurrentIndex(i);
    }
    // The window is placed, shown and settled before any menu opens, so that the menu bar geometry
    // used below is real.
    window.move(0, 0);
    window.show();
    hx::shots::ShotContext::Settle();

    QMenuBar* bar = window.menuBar();
    QMenu* file = ui.MenuFile;
    // The file menu pops up just below its title in the menu bar.
    file->popup(bar->mapToGlobal(bar->actionGeometry(file->menuAction()).bottomLeft()));
    hx::shots::ShotContext::Settle();
    QMenu* history = ui.MenuHistory;
    // The history entry is marked active in the file menu, then its submenu pops up at that
    // entry's top right corner.
    file->setActiveAction(history->menuAction());
    history->popup(file->mapToGlobal(file->actionGeometry(history->menuAction()).topRight()));
    hx::shots::ShotContext::Settle();
    // The picture is the union of the window frame and both menu rectangles, so the open menus are
    // included even where they extend past the window.
    context.SaveScreen(QStringLiteral("pattern-history"),
                       window.frameGeometry().united(file->geometry()).united(history->geometry()));
    // Both menus are hidden once the picture is saved, the submenu first.
    history->hide();
    file->hide();
});

}  // namespace
