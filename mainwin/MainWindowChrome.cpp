// The parts of the main window around its form: status panels, tool-bar buttons, pop-up
// menus, the notification-area icon, and the commands the window carries out itself.
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QToolButton>

#include "common/settings/SettingsStore.h"
#include "common/settings/ViewSettings.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/view/DeferredIcon.h"
#include "mainwin/view/ToolBarLook.h"
#include "ui_TFrmMain.h"
#include "uishared/look/ToolBarNames.h"

namespace hx::mainwin {

namespace {

// A button picture: the desktop theme's, else the style's own, read once it is drawn.
QIcon ButtonIcon(const QWidget& widget, const char* themeName, QStyle::StandardPixmap fallback) {
    // DeferredIcon runs this later, so the style is held by QPointer: if it is destroyed first,
    // the pointer turns null and the application's style serves. themeName is kept as a pointer,
    // so it must stay valid, as the string literals passed below do.
    return DeferredIcon([style = QPointer<QStyle>(widget.style()), themeName, fallback] {
        QStyle* from = style ? style.data() : QApplication::style();
        return QIcon::fromTheme(QString::fromLatin1(themeName), from->standardIcon(fallback));
    });
}

// Keeps `target` enabled and shown as `action` is.
template <typename Target>
void FollowState(QAction& action, Target* target) {
    // Capturing the action by reference holds: the connection ends when the action (its sender) or
    // the target (its context) is destroyed.
    auto follow = [target, &action] {
        target->setEnabled(action.isEnabled());
        target->setVisible(action.isVisible());
    };
    QObject::connect(&action, &QAction::changed, target, follow);
    // Run once now so the target starts in the action's present state instead of waiting for its
    // next change.
    follow();
}

// A tool-bar button with its own caption and picture that carries out `action` and follows
// its state, and the bar's button style (captions shown or pictures only).
QToolButton* AddButton(QToolBar& bar, const QString& caption, const QIcon& icon, QAction* action,
                       QMenu* menu = nullptr) {
    auto* button = new QToolButton(&bar);
    button->setText(caption);
    button->setIcon(icon);
    // The tool tip is the action's text with its '&' mnemonic marks removed, so "&Open" shows as
    // "Open"; a button with no command uses its caption.
    button->setToolTip(action ? action->text().remove('&') : caption);
    button->setToolButtonStyle(bar.toolButtonStyle());
    // Later switches of the bar's style, made by the caption and picture toggles, also reach
    // buttons that were added before them.
    QObject::connect(&bar, &QToolBar::toolButtonStyleChanged, button,
                     &QToolButton::setToolButtonStyle);
    if (action) {
        // A click only forwards to trigger, so the action's own handlers do the work, and a
        // disabled action does nothing.
        QObject::connect(button, &QToolButton::clicked, action, &QAction::trigger);
        FollowState(*action, button);
    }
    if (menu) {
        // The arrow in a part of its own: drawn over the caption's corner, it would press
        // against the last character. Without a command the caption opens the menu too.
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        if (!action)
            QObject::connect(button, &QToolButton::clicked, button, &QToolButton::showMenu);
    }
    // The button is already a child of the bar, so it is deleted with the bar.
    bar.addWidget(button);
    return button;
}

// Builds a menu owned by `parent` with the actions in order; each null entry becomes a separator.
QMenu* MakeMenu(QWidget* parent, std::initializer_list<QAction*> actions) {
    auto* menu = new QMenu(parent);
    for (QAction* action : actions) {
        if (action) {
            menu->addAction(action);
        } else {
            menu->addSeparator();
        }
    }
    return menu;
}

// An entry for a pop-up menu with a caption of its own that carries out `action` and follows
// its state; the shortcut stays with the menu bar's entry.
QAction* Mirror(QObject* parent, QAction* action, const QString& caption) {
    // The entry is owned by `parent`. Triggering it triggers `action`, so handlers and any checked
    // state stay with that one action.
    auto* entry = new QAction(caption, parent);
    QObject::connect(entry, &QAction::triggered, action, &QAction::trigger);
    FollowState(*action, entry);
    return entry;
}

void AttachContextMenu(QWidget* widget, QMenu* menu) {
    // With CustomContextMenu the widget reports the click in its own coordinates, hence
    // mapToGlobal before popup.
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the connection's context, so the connection ends with it; one menu may serve
    // several widgets, as the two source lists share one.
    QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                     [widget, menu](const QPoint& at) { menu->popup(widget->mapToGlobal(at)); });
}

}  // namespace

// Needs the form set up already, since it reads its actions, lists and bars; ConnectCommands
// depends on the tray icon made here.
void TFrmMain::BuildChrome() {
    Ui::TFrmMain& ui = *ui_;
    // Widths of the five status panels in pixels; a 0 means no fixed width, so the last panel
    // takes the width of its text.
    static constexpr int kPanelWidths[] = {535, 100, 70, 80, 0};
    for (int i = 0; i < 5; ++i) {
        statusPanels_[i] = new QLabel(this);
        statusPanels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        // Plain text, so a path or message shown in a panel is never read as markup.
        statusPanels_[i]->setTextFormat(Qt::PlainText);
        statusPanels_[i]->setFrameShape(QFrame::StyledPanel);
        // setFixedWidth sets both minimum and maximum. For panel 0 the minimum is then lowered to
        // 0, so it ranges from 0 to 535 pixels.
        if (kPanelWidths[i] > 0) statusPanels_[i]->setFixedWidth(kPanelWidths[i]);
        if (i == 0) {
            // The status line's panel has a width of its own but never makes the window wider.
            statusPanels_[i]->setMinimumWidth(0);
            statusPanels_[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        }
        // Stretch 1 for panel 0 only, so the status line takes any spare width and the other
        // panels keep theirs.
        ui.StatusBar1->addWidget(statusPanels_[i], i == 0 ? 1 : 0);
    }

    // The five recent-pattern entries, a separator and the clear command; it drops down from the
    // open button.
    QMenu* history =
        MakeMenu(this, {ui.Action_level1, ui.Action_level2, ui.Action_level3, ui.Action_level4,
                        ui.Action_level5, nullptr, ui.Action_pat_clear});
    // Built once and used both in the auto-update menu and in the log pane's menu.
    QAction* timerCheck =
        Mirror(this, ui.Action_timer_kakunin, QStringLiteral("自動更新時刻確認(&C)"));
    QMenu* autoUpdate = MakeMenu(
        this, {ui.Action_jidou_koushin,
               Mirror(this, ui.Action_jidou_koushin_kaijyo, QStringLiteral("自動更新解除")),
               nullptr, timerCheck});
    QMenu* sources =
        MakeMenu(this, {ui.Action_backup_wiz, nullptr, ui.Action_BItem_Add, ui.Action_BItem_Update,
                        ui.Action_Item_Up, ui.Action_Item_Down});
    QMenu* views = MakeMenu(this, {ui.Action_vsIcon, ui.Action_vsSmallIcon, ui.Action_vsList,
                                   ui.Action_vsReport, ui.Action_vsReportF});
    // Buttons appear on the bar in the order they are added here.
    QToolBar& bar = *ui.TBar1;
    bar.setIconSize(QSize(16, 16));
    auto icon = [this](const char* themeName, QStyle::StandardPixmap fallback) {
        return ButtonIcon(*this, themeName, fallback);
    };
    AddButton(bar, QStringLiteral("新規"), icon("document-new", QStyle::SP_FileIcon),
              ui.Action_pat_new);
    AddButton(bar, QStringLiteral("開く"), icon("document-open", QStyle::SP_DialogOpenButton),
              ui.Action_pat_kizon, history);
    AddButton(bar, QStringLiteral("上書"), icon("document-save", QStyle::SP_DialogSaveButton),
              ui.Action_pat_koshin);
    bar.addSeparator();
    AddButton(bar, QStringLiteral("更新"), icon("view-refresh", QStyle::SP_BrowserReload),
              ui.Action_koushin);
    AddButton(bar, QStringLiteral("連続更新"),
              icon("media-seek-forward", QStyle::SP_MediaSeekForward), ui.Action_koushin_renzoku);
    AddButton(bar, QStringLiteral("中止"), icon("process-stop", QStyle::SP_BrowserStop),
              ui.Action_koushin_cancel);
    // No command, so a click anywhere on the button opens the auto-update menu.
    AddButton(bar, QStringLiteral("自動更新"), icon("media-playback-start", QStyle::SP_MediaPlay),
              nullptr, autoUpdate);
    bar.addSeparator();
    AddButton(bar, QStringLiteral("共通設定"),
              icon("preferences-system", QStyle::SP_FileDialogDetailedView), ui.Action_option);
    AddButton(bar, QStringLiteral("サイズ確認"), icon("drive-harddisk", QStyle::SP_DriveHDIcon),
              ui.Action_filesize_kakunin);
    // No command here either: the button only opens the source commands.
    AddButton(bar, QStringLiteral("バックアップ元"), icon("folder", QStyle::SP_DirIcon), nullptr,
              sources);
    // The caption cycles the view mode (see Action_vs_select in ConnectCommands); the arrow lists
    // all of the modes.
    AddButton(bar, QStringLiteral("表示"), icon("view-list-icons", QStyle::SP_FileDialogListView),
              ui.Action_vs_select, views);
    bar.setContextMenuPolicy(Qt::CustomContextMenu);
    AttachContextMenu(&bar, MakeMenu(this, {ui.Action_toolbar_Cap, ui.Action_toolbar_gra}));
    uishared::look::NameToolBarButtons(*this);

    QMenu* sourceMenu = MakeMenu(this, {ui.Action_open_exp, ui.Action_open_findfile});
    // addMenu makes a submenu that the source menu owns.
    QMenu* sourceSub = sourceMenu->addMenu(QStringLiteral("バックアップ元(&B)"));
    sourceSub->addActions(
        {ui.Action_BItem_Add, ui.Action_BItem_Update, ui.Action_filesize_kakunin});
    sourceMenu->addAction(ui.Action_item_del);
    sourceMenu->addAction(ui.Action_item_alldel);
    sourceMenu->addAction(ui.Action_propreties);
    // Both views of the source list open the same menu object.
    AttachContextMenu(ui.ListView_main, sourceMenu);
    AttachContextMenu(ui.ListView_main_icons, sourceMenu);
    // Del and Shift+Del belong to the source list, not to every edit of the window.
    for (QAction* action : {ui.Action_item_del, ui.Action_item_alldel}) {
        // WidgetWithChildrenShortcut fires the keys only while focus is inside the widget the
        // actions are added to, so they must be added to the list's stack.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        ui.ListView_main_stack->addAction(action);
    }

    // The add command and a separator come first; the free-space formats follow as a submenu.
    QMenu* destinationMenu = MakeMenu(this, {ui.Action_AItem_Add, nullptr});
    QMenu* freeDisk = destinationMenu->addMenu(QStringLiteral("空き容量表示形式"));
    freeDisk->addActions({ui.Action_FreeDisk_Byte, ui.Action_FreeDisk_MByte});
    destinationMenu->addSeparator();
    destinationMenu->addActions({ui.Action_open_exp_after, ui.Action_open_after_findfile});
    AttachContextMenu(ui.ListView_sub, destinationMenu);

    AttachContextMenu(ui.RichEdit1,
                      MakeMenu(this, {timerCheck, ui.Action_Action_Memo_kakunin, nullptr,
                                      ui.Action_koushin_cancel, nullptr, ui.Action_log_clear,
                                      ui.Action_logfile_sansyo, ui.Action_err_logfile}));

    // Takes the window's icon as it is now; the tray icon is not shown here.
    TrayIcon1 = new QSystemTrayIcon(windowIcon(), this);
    TrayIcon1->setToolTip(QStringLiteral("Hozonix2000"));
    // The trailing null leaves a separator above the help submenu.
    QMenu* trayMenu = MakeMenu(
        this, {ui.N92, ui.Action_koushin, ui.Action_koushin_cancel, nullptr, ui.Action_clip,
               nullptr, ui.Action_logfile_sansyo, ui.Action_err_logfile, nullptr});
    QMenu* trayHelp = trayMenu->addMenu(QStringLiteral("ヘルプ(&H)"));
    trayHelp->addActions({ui.Action_help, ui.Action_version});
    trayMenu->addSeparator();
    trayMenu->addAction(ui.Action_end);
    // N92 is marked as the default entry; its command brings the window back from the tray.
    trayMenu->setDefaultAction(ui.N92);
    TrayIcon1->setContextMenu(trayMenu);
}

// Stores the action's checked state after the toggle. The write's result is discarded, so the bar
// changes on screen whether or not the setting is stored.
void TFrmMain::ToggleBar(QAction* action, const common::SettingDef& setting) {
    (void)services_.store.WriteBool(setting, action->isChecked());
}

// Must run after BuildChrome: TrayIcon1 is connected here and would be null before it.
void TFrmMain::ConnectCommands() {
    Ui::TFrmMain& ui = *ui_;
    // View actions get modes 1 to 5 in the order ViewActions gives them; each lambda keeps its own
    // copy of mode.
    int mode = 1;
    for (QAction* action : views_.ViewActions()) {
        connect(action, &QAction::triggered, this, [this, mode] {
            views_.ShowViewMode(mode);
            views_.SetViewMode(mode);
        });
        ++mode;
    }
    connect(ui.Action_vs_select, &QAction::triggered, this, [this] {
        auto actions = views_.ViewActions();
        // Triggers the mode after the checked one, wrapping around. With the fifth mode (index 4)
        // checked, (4 + 1) % 5 = 0 triggers the first. If none is checked, nothing happens.
        for (int i = 0; i < 5; ++i) {
            if (actions[i]->isChecked()) {
                actions[(i + 1) % 5]->trigger();
                return;
            }
        }
    });
    // Tab positions count from 1, in the order TabActions gives them.
    int position = 1;
    for (QAction* action : views_.TabActions()) {
        connect(action, &QAction::triggered, this,
                [this, position] { views_.SetTabPosition(position); });
        ++position;
    }
    connect(ui.Action_toolbar, &QAction::triggered, this, [this, u = ui_.get()](bool on) {
        u->TBar1->setVisible(on);
        ToggleBar(u->Action_toolbar, common::view::kToolBar);
    });
    connect(ui.Action_toolbar_Cap, &QAction::triggered, this, [this, u = ui_.get()](bool on) {
        // Each look toggle passes its own new state and reads the other's check mark, so the bar
        // always gets both settings together.
        ApplyToolBarLook(*u->TBar1, on, u->Action_toolbar_gra->isChecked());
        ToggleBar(u->Action_toolbar_Cap, common::view::kToolBarCap);
    });
    connect(ui.Action_toolbar_gra, &QAction::triggered, this, [this, u = ui_.get()](bool on) {
        ApplyToolBarLook(*u->TBar1, u->Action_toolbar_Cap->isChecked(), on);
        ToggleBar(u->Action_toolbar_gra, common::view::kToolBarGra);
    });
    // The window's status bar always lies below the page with the progress bars.
    connect(ui.Action_StatusBar, &QAction::triggered, this, [this, u = ui_.get()](bool on) {
        u->StatusBar1->setVisible(on);
        ToggleBar(u->Action_StatusBar, common::view::kStatusBar);
    });
    connect(ui.Action_shori_hyoji, &QAction::triggered, this, [this, u = ui_.get()](bool on) {
        u->ProgressBar1->setVisible(on);
        u->PBar_fsize->setVisible(on);
        ToggleBar(u->Action_shori_hyoji, common::view::kProgress);
    });
    // A floating tool bar that the user closes comes back docked and shown, unless the user
    // turned the tool bar off or the window itself is going away.
    connect(ui.TBar1, &QToolBar::visibilityChanged, this, [this](bool visible) {
        QToolBar& bar = *ui_->TBar1;
        if (visible || !bar.isFloating() || !isVisible() || !ui_->Action_toolbar->isChecked()) {
            return;
        }
        // addToolBar on a bar the window already has moves it back into the top area, docked.
        addToolBar(Qt::TopToolBarArea, &bar);
        bar.show();
    });
    connect(ui.Action_log_clear, &QAction::triggered, ui.RichEdit1, &QPlainTextEdit::clear);
    connect(ui.Action_end, &QAction::triggered, this, &QWidget::close);
    connect(ui.N92, &QAction::triggered, this, &TFrmMain::RestoreFromTray);
    // Only a double click restores the window; the tray icon opens its context menu by itself.
    connect(TrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick) RestoreFromTray();
            });
    // The view commands are connected last.
    ConnectViewCommands();
}

}  // namespace hx::mainwin
