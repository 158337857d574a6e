// The window's commands around long work: update now, continuous update, cancel (of a run or a
// restore), the restore page and the decryption page.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "common/settings/BehaviourSettings.h"
#include "common/settings/SettingsStore.h"
#include "mainwin/MainWindowRunView.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/run/DecryptionTab.h"
#include "mainwin/run/RestoreRun.h"
#include "ui_TFrmMain.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::mainwin {

// The run view must come first because the restore run and decryption page are both built on its
// `View()`; all three exist before any handler below can call into them.
void TFrmMain::ConnectRunCommands() {
    Ui::TFrmMain& ui = *ui_;
    runView_ = std::make_unique<MainWindowRunView>(*this);
    restoreRun_ = std::make_unique<run::RestoreRun>(runView_->View());
    decryption_ = std::make_unique<run::DecryptionTab>(runView_->View());
    // The plain update reads the Succession setting on each trigger, so a change to it needs no
    // reconnection. Both updates switch to TSheet1 before the run starts.
    connect(ui.Action_koushin, &QAction::triggered, this, [this] {
        const bool continuous = services_.store.ReadBool(common::behaviour::kSuccession, false);
        ui_->PControl1->setCurrentWidget(ui_->TSheet1);
        RunBackup(continuous);
    });
    connect(ui.Action_koushin_renzoku, &QAction::triggered, this, [this] {
        ui_->PControl1->setCurrentWidget(ui_->TSheet1);
        RunBackup(true);
    });
    connect(ui.Action_koushin_cancel, &QAction::triggered, this, [this] { runGate_.Cancel(); });
    connect(ui.Spb_res_folder, &QPushButton::clicked, this, [this] {
        uishared::TSHBrowseForFolderEx& browse = SHBrowseForFolder();
        browse.Caption = QStringLiteral("リストアするフォルダを選択してください。");
        browse.SelectFolderName = ui_->Panel_res_dir->text();
        // `BrowsedFolder` is taken only when `Execute` returns true, so a cancelled browse leaves
        // the panel text as it was.
        if (browse.Execute()) ui_->Panel_res_dir->setText(BrowsedFolder);
    });
    connect(ui.Button_restroe_run, &QPushButton::clicked, this,
            [this] { restoreRun_->Button_restroe_runClick(CurrentPattern()); });
    connect(ui.Medit_crypt_key, &QLineEdit::textChanged, this,
            [this] { decryption_->Medit_crypt_keyChange(); });
    connect(ui.Button_decode, &QPushButton::clicked, this,
            [this] { decryption_->Button_decodeClick(CurrentPattern()); });
}

}  // namespace hx::mainwin
