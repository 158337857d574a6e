// The view commands of the main window beyond the bar toggles: always on top, the free-space
// unit, the user memo lines, the security window and the splitter between lists and pane.
#include <QSplitter>
#include <QTreeWidget>

#include "common/settings/SettingsStore.h"
#include "common/settings/ViewSettings.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/TFrmhide.h"
#include "ui_TFrmMain.h"

namespace hx::mainwin {

void TFrmMain::ConnectViewCommands() {
    Ui::TFrmMain& ui = *ui_;
    connect(ui.Action_temae, &QAction::triggered, this, [this](bool on) {
        // Changing the hint may give the window a new native window; it keeps its place.
        const QRect bounds = geometry();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        show();
        setGeometry(bounds);
    });
    connect(ui.Action_FreeDisk_Byte, &QAction::triggered, this, [this] { SetFreeDiskUnit(1); });
    connect(ui.Action_FreeDisk_MByte, &QAction::triggered, this, [this] { SetFreeDiskUnit(2); });
    connect(ui.Action_Action_Memo_kakunin, &QAction::triggered, this, [this] {
        const QString memo = ui_->Edit_Memo->text();
        host_->AddResultLine("-- <ユーザーメモ> --");
        host_->AddResultLine(memo.isEmpty() ? std::string("メモは設定されていません。-- 【system】")
                                            : memo.toStdString());
        host_->FlushDisplay();
    });
    connect(ui.Action_security, &QAction::triggered, this, &TFrmMain::Action_securityExecute);
    connect(ui.Splitter2, &QSplitter::splitterMoved, this, [this] {
        RefreshListIcons();
        ui_->ListView_sub->viewport()->update();
        ui_->RichEdit1->viewport()->update();
    });
}

void TFrmMain::SetFreeDiskUnit(int unit) {
    (void)services_.store.WriteInteger(common::view::kFreeDisk, unit);
    ShowDestinationFreeSpace();
}

void TFrmMain::Action_securityExecute(bool checked) {
    // The command was checked already: the window is open, and the command stays checked.
    if (!checked) {
        ui_->Action_security->setChecked(true);
        return;
    }
    security_ = new TFrmhide(this);
    connect(security_, &TFrmhide::Shown, this, [this] { flags_.SecurityWindowShown = true; });
    connect(security_, &TFrmhide::Closed, this, [this] {
        flags_.SecurityWindowShown = false;
        ui_->Action_security->setChecked(false);
    });
    PlaceSecurityWindow();
    security_->show();
}

TFrmhide* TFrmMain::SecurityWindow() const {
    return security_;
}

void TFrmMain::PlaceSecurityWindow() {
    if (security_) security_->setGeometry(SecurityWindowBounds(frameGeometry()));
}

void TFrmMain::KeepSecurityWindowPlaced() {
    if (!flags_.SecurityWindowShown) return;
    // What the cover hides is the backup page.
    ui_->PControl1->setCurrentWidget(ui_->TSheet1);
    PlaceSecurityWindow();
}

}  // namespace hx::mainwin
