// The main window's menus of the tool and outside-program commands, opened: "オプション(&O)"
// with its settings-deletion submenu, "ツール(&T)" and "ヘルプ(&H)".
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include "common/settings/SettingsStore.h"
#include "mainwin/PatternFiles.h"
#include "mainwin/TFrmMain.h"
#include "screenshots/Shots.h"
#include "ui_TFrmMain.h"
#include "uishared/ProgramPaths.h"
#include "uishared/dialogs/DialogService.h"

namespace {

using hx::mainwin::TFrmMain;

// Opens `menu` from the menu bar (and `sub` beside its entry) and saves the screen.
void ShootMenu(hx::shots::ShotContext& context, const char* name, QMenu* (*pick)(Ui::TFrmMain&),
               QMenu* (*pickSub)(Ui::TFrmMain&)) {
    // Each menu shot builds its own window, dialog service and settings store, so nothing carries
    // over between the three pictures.
    hx::uishared::QtDialogService dialogs;
    hx::common::SettingsStore store(hx::common::SettingsStore::UserFolder());
    hx::mainwin::PatternFiles patterns(store, dialogs);
    hx::mainwin::MainWindowServices services(dialogs, store, hx::uishared::ProgramFolder(),
                                             &patterns);
    services.trayAvailable = [] { return false; };
    // The option tool ships beside the program, so its entry shows.
    QTemporaryDir programs;
    // Makes an empty file named hxopt and sets it owner-executable. Its temporary folder becomes
    // the window's executable folder.
    QFile tool(programs.filePath(QStringLiteral("hxopt")));
    if (tool.open(QIODevice::WriteOnly)) tool.close();
    tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    services.executableFolder = programs.path() + QLatin1Char('/');
    TFrmMain window(std::move(services));
    patterns.SetOwner(&window);
    window.StartUp(hx::mainwin::CommandLine{});
    // Placing the window at the screen's top-left keeps the window and its menus inside the
    // grabbed area.
    window.move(0, 0);
    window.show();
    hx::shots::ShotContext::Settle();
    QMenu* menu = pick(window.ui());
    QMenuBar* bar = window.menuBar();
    // Opens the menu at the bottom-left of its menu-bar entry, mapped to global coordinates, as a
    // click on the entry would.
    menu->popup(bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).bottomLeft()));
    hx::shots::ShotContext::Settle();
    // The saved area is the window frame united with each open menu, so popups that reach past the
    // window are included.
    QRect area = window.frameGeometry().united(menu->geometry());
    if (pickSub) {
        QMenu* sub = pickSub(window.ui());
        // Makes the submenu's entry active in the parent so it shows highlighted, then opens the
        // submenu at that entry's top-right.
        menu->setActiveAction(sub->menuAction());
        sub->popup(menu->mapToGlobal(menu->actionGeometry(sub->menuAction()).topRight()));
        hx::shots::ShotContext::Settle();
        area = area.united(sub->geometry());
    }
    context.SaveScreen(QString::fromUtf8(name), area);
    // The popups are hidden before the window is destroyed at the end of this function.
    if (pickSub) pickSub(window.ui())->hide();
    menu->hide();
}

// MenuRegDel is opened beside its entry in MenuOption; the tool and help menus pass nullptr and
// open no submenu.
hx::shots::RegisterShot optionMenu("menu-option", [](hx::shots::ShotContext& context) {
    ShootMenu(
        context, "menu-option", [](Ui::TFrmMain& ui) { return ui.MenuOption; },
        [](Ui::TFrmMain& ui) { return ui.MenuRegDel; });
});

hx::shots::RegisterShot toolMenu("menu-tool", [](hx::shots::ShotContext& context) {
    ShootMenu(
        context, "menu-tool", [](Ui::TFrmMain& ui) { return ui.MenuTool; }, nullptr);
});

hx::shots::RegisterShot helpMenu("menu-help", [](hx::shots::ShotContext& context) {
    ShootMenu(
        context, "menu-help", [](Ui::TFrmMain& ui) { return ui.MenuHelp; }, nullptr);
});

}  // namespace
