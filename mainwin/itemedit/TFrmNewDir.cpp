/*
 * Makes a new folder from a full path the user types, with a browse helper that fills in a parent
 * folder to type after. The browse dialog's selection callback keeps each reported path in
 * PickedFolder, which Spb_AfterClick reads once Execute returns true. Spb_MkdirClick checks the
 * text and creates every missing level. Only when the folder exists afterwards does it store the
 * path for NewFolderPath and accept; each refusal beeps and shows a message while the dialog stays
 * open.
 */
#include "mainwin/itemedit/TFrmNewDir.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>

#include "ui_TFrmNewDir.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::mainwin {

TFrmNewDir::TFrmNewDir(QWidget* parent, uishared::DialogService& dialogs,
                       std::function<void()> warnBeep)
    : QDialog(parent),
      ui_(std::make_unique<Ui::TFrmNewDir>()),
      dialogs_(dialogs),
      warnBeep_(std::move(warnBeep)),
      browse_(std::make_unique<uishared::TSHBrowseForFolderEx>(this, dialogs)) {
    ui_->setupUi(this);
    ui_->Spb_After->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    // Called on each selection change, so after Execute PickedFolder holds the last path the
    // dialog reported.
    browse_->OnSelectionChanged =
        [this](uishared::TSHBrowseForFolderEx&, uishared::FolderBrowseDialog&, const QString& path,
               QString&, uishared::TOKButtonState&) { PickedFolder = path; };
    connect(ui_->Spb_After, &QAbstractButton::clicked, this, &TFrmNewDir::Spb_AfterClick);
    connect(ui_->Spb_Mkdir, &QAbstractButton::clicked, this, &TFrmNewDir::Spb_MkdirClick);
    connect(ui_->Spb_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

TFrmNewDir::~TFrmNewDir() = default;

void TFrmNewDir::Spb_AfterClick() {
    browse_->Caption = QStringLiteral("新規フォルダ入力支援");
    browse_->SelectFolder = uishared::TSelectFolder::sfManual;
    browse_->SelectFolderName = ui_->EdtNewDir->text();
    if (!browse_->Execute()) return;
    // Ready for the new folder's name to be typed after it.
    ui_->EdtNewDir->setText(PickedFolder.endsWith('/') ? PickedFolder : PickedFolder + '/');
    ui_->EdtNewDir->setFocus();
    // The cursor goes to the end with nothing selected, so typing goes after the slash: a picked
    // "/data/backup" becomes "/data/backup/".
    ui_->EdtNewDir->end(false);
}

void TFrmNewDir::Spb_MkdirClick() {
    const QString path = ui_->EdtNewDir->text();
    // A relative name would be made below whatever folder the program was started in, and
    // later runs would write there.
    if (path.isEmpty() || QDir::isRelativePath(path)) {
        Fail(QStringLiteral("ディレクトリ作成に失敗しました。"));
        return;
    }
    if (QFileInfo(path).isDir()) {
        Fail(QStringLiteral("ディレクトリはすでに存在しています。"));
        return;
    }
    // mkpath also makes missing parent levels; the second isDir check refuses a call that reported
    // success without a folder being there.
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir()) {
        Fail(QStringLiteral("ディレクトリ作成に失敗しました。"));
        return;
    }
    // Set only on success, so NewFolderPath stays empty after a cancel or refusal.
    newFolderPath_ = path;
    accept();
}

void TFrmNewDir::Fail(const QString& text) {
    if (warnBeep_) warnBeep_();
    dialogs_.Message(this, text);
}

}  // namespace hx::mainwin
