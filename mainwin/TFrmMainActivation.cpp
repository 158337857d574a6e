// The main window's activation and showing: settings picked up again, the look of the pane and
// the lists, the pattern shown again from its file, the run commands, the opening fade.
#include <QCoreApplication>
#include <QShowEvent>
#include <QStackedWidget>

#include "common/settings/BehaviourSettings.h"
#include "common/settings/SettingsStore.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/activation/ActivationRules.h"
#include "mainwin/activation/ActivationWatcher.h"
#include "mainwin/view/LogWindowStyle.h"
#include "mainwin/view/ToolBarLook.h"
#include "ui_TFrmMain.h"

namespace hx::mainwin {

void TFrmMain::setVisible(bool visible) {
    QMainWindow::setVisible(visible);
    // After the window is on screen, so that the fade shows.
    if (visible && activation_) activation_->Shown();
}

void TFrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window coming back from minimised is no new showing.
    if (!event->spontaneous()) FormShow();
}

void TFrmMain::FormShow() {
    programPath_ = QCoreApplication::applicationFilePath();
    shownWidth_ = width();
    // Where the opening animation would be drawn it uses the restore from the tray up; the
    // desktops here draw none.
    if (services_.store.ReadBool(common::behaviour::kBootAnim, true) &&
        !services_.store.ReadBool(common::behaviour::kBootAnimALPHA, true)) {
        flags_.ShownFromTray = false;
    }
    ApplyToolBarLook(*ui_->TBar1, ui_->Action_toolbar_Cap->isChecked(),
                     ui_->Action_toolbar_gra->isChecked());
}

void TFrmMain::LoadLogWindowStyle() {
    // The source list's look goes to its icon views as well, through their common parent.
    hx::mainwin::LoadLogWindowStyle(services_.store, *ui_->RichEdit1, *ui_->ListView_main_stack,
                                    *ui_->ListView_sub);
}

void TFrmMain::FormActivate() {
    state_.SecurityWindowWanted = false;
    views_.HideHiddenColumns();
    const ActivationSettings settings = ReadActivationSettings(services_.store);
    state_.ClockRunTime = QString::fromStdString(settings.ClockRunTime());
    state_.ClockRunEnabled = settings.AccTime;
    engine::RunState& run = host_->Run();
    run.FixedCopyBuffer = settings.Buff_flg;
    run.CopyBufferSize = CopyBufferSize(settings.Buff_IDX);
    LoadLogWindowStyle();

    // Reading the file again would drop unsaved edits without a question: while the pattern
    // is modified only the run commands follow the lists, which stay as the user left them.
    if (!RunBusy() && patternChanges_.Modified()) {
        ApplyRunCommandRule(settings.AutoBackup, false);
    } else if (!RunBusy()) {
        const ReloadStep step = DecideReload(settings.AutoPat, flags_.OptionsChanged,
                                             state_.PatternChosen, !state_.PatternFolder.isEmpty());
        if (step.emptyLists) {
            ui_->ListView_main->clear();
            ui_->ListView_sub->clear();
            ui_->Action_koushin->setEnabled(false);
            ui_->Action_jidou_koushin->setEnabled(false);
        } else if (!step.load || LoadPatternIntoWindow(state_.PatternPath())) {
            // A file that could not be read was reported; the lists stay as they were.
            ApplyRunCommandRule(settings.AutoBackup, true);
        }
    }

    if (flags_.FadeDone) return;
    // Set first: the fade lets events run, and an activation meanwhile must not fade again.
    flags_.FadeDone = true;
    const bool animated = settings.BootAnim && settings.BootAnim_ALPHA && TranslucentFades();
    for (int opacity : FadeInSteps(animated)) {
        if (opacity < 255) QCoreApplication::processEvents();
        setWindowOpacity(opacity / 255.0);
    }
}

void TFrmMain::ApplyRunCommandRule(bool autoBackup, bool emptyLists) {
    auto enable = [this](bool on) {
        ui_->Action_koushin->setEnabled(on);
        ui_->Action_jidou_koushin->setEnabled(on);
    };
    switch (DecideRunCommands(Lists(), autoBackup, state_.AutoUpdateArmedAtStart)) {
        case RunCommandRule::EmptyDestination:
            if (emptyLists) ui_->ListView_sub->clear();
            enable(false);
            break;
        case RunCommandRule::EmptyBoth:
            if (emptyLists) {
                ui_->ListView_main->clear();
                ui_->ListView_sub->clear();
            }
            enable(false);
            break;
        case RunCommandRule::Enable:
            enable(true);
            break;
        case RunCommandRule::DisableArmed:
            enable(false);
            state_.AutoUpdateArmedAtStart = false;
            break;
        case RunCommandRule::Keep:
            break;
    }
}

}  // namespace hx::mainwin
