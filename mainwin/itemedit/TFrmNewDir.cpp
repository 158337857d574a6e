#include "mainwin/itemedit/TFrmNewDir.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>

#include "mainwin/dialogs/DialogService.h"
#include "mainwin/folderdlg/TSHBrowseForFolderEx.h"
#include "ui_TFrmNewDir.h"

namespace hx::mainwin {

TFrmNewDir::TFrmNewDir(QWidget* parent, DialogService& dialogs, std::function<void()> warnBeep)
    : QDialog(parent),
      ui_(std::make_unique<Ui::TFrmNewDir>()),
      dialogs_(dialogs),
      warnBeep_(std::move(warnBeep)),
      browse_(std::make_unique<TSHBrowseForFolderEx>(this, dialogs)) {
    ui_->setupUi(this);
    ui_->Spb_After->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browse_->OnSelectionChanged = [this](TSHBrowseForFolderEx&, FolderBrowseDialog&,
                                         const QString& path, QString&,
                                         TOKButtonState&) { PickedFolder = path; };
    connect(ui_->Spb_After, &QAbstractButton::clicked, this, &TFrmNewDir::Spb_AfterClick);
    connect(ui_->Spb_Mkdir, &QAbstractButton::clicked, this, &TFrmNewDir::Spb_MkdirClick);
    connect(ui_->Spb_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

TFrmNewDir::~TFrmNewDir() = default;

void TFrmNewDir::Spb_AfterClick() {
    browse_->Caption = QStringLiteral("新規フォルダ入力支援");
    if (!browse_->Execute()) return;
    // Ready for the new folder's name to be typed after it.
    ui_->EdtNewDir->setText(PickedFolder.endsWith('/') ? PickedFolder : PickedFolder + '/');
    ui_->EdtNewDir->setFocus();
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
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir()) {
        Fail(QStringLiteral("ディレクトリ作成に失敗しました。"));
        return;
    }
    newFolderPath_ = path;
    accept();
}

void TFrmNewDir::Fail(const QString& text) {
    if (warnBeep_) warnBeep_();
    dialogs_.Message(this, text);
}

}  // namespace hx::mainwin
