/*
 * Runs the item editor over the engine records it is given. On entry, FileItem.editorState says
 * whether a source or destination is added or edited, and the window title chooses the source or
 * destination layout. OK checks the path and the cipher fields, asks about doubtful cases, writes
 * the results back into FileItem (and CryptItem for a source) and records the confirmed outcome.
 * done() runs on every way of closing and zeroes editorState unless OK was confirmed, and that
 * state is what the caller reads afterwards.
 */
#include "mainwin/itemedit/TFrmItemEdit.h"

#include <QFileInfo>
#include <QTabWidget>
#include <algorithm>

#include "common/settings/BehaviourSettings.h"
#include "common/settings/CipherSettings.h"
#include "common/settings/SettingsStore.h"
#include "engine/cipher/CipherKey.h"
#include "mainwin/itemedit/MaskFilter.h"
#include "mainwin/itemedit/TFrmNewDir.h"
#include "ui_TFrmItemEdit.h"
#include "uishared/PathText.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/dialogs/HelpService.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::mainwin {

namespace {

// The only outcome that lets done() keep the editor state; the states the callers set, 1 to 4,
// never equal it.
constexpr int kConfirmedOk = 99;
constexpr int kSourceHelp = 10058;
constexpr int kDestinationHelp = 10032;

bool HasControlCharacter(const QString& text) {
    // Any UTF-16 code unit below 0x20, such as a tab, carriage return or line feed.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

}  // namespace

QString SourceEditorCaption() {
    return QStringLiteral("バックアップ元 － フォルダ・ファイル編集画面");
}

QString DestinationEditorCaption() {
    return QStringLiteral("バックアップ先 － フォルダ・ファイル編集画面");
}

TFrmItemEdit::TFrmItemEdit(QWidget* parent, engine::BaseRecords& records, ItemEditServices services)
    : QDialog(parent),
      ui_(std::make_unique<Ui::TFrmItemEdit>()),
      records_(records),
      services_(std::move(services)),
      browse_(std::make_unique<uishared::TSHBrowseForFolderEx>(this, services_.dialogs)) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Starts as the incoming state rather than the confirmed value, so closing without OK zeroes
    // the state.
    outcome_ = records_.FileItem.editorState;
    // Called directly because toggled fires only on a change, and the controls must match the
    // box's starting state.
    UpdateCryptControls();
    // The default-key settings are read once, for FormActivate to offer.
    UseDefaultKey = services_.store.ReadBool(common::cipher::kCryptkey, false);
    DefaultPrimaryKey =
        QString::fromStdString(services_.store.ReadText(common::cipher::kEncFirstkey, ""));

    browse_->SelectFolder = uishared::TSelectFolder::sfManual;
    browse_->ShowStyle = uishared::TShowStyle::ssCenterScreen;
    // Each selection in the folder browser is kept in SelectedFolder and shown as the browser's
    // chosen folder. Spb_Dir_AddClick reads SelectedFolder once the browser returns.
    browse_->OnSelectionChanged = [this](uishared::TSHBrowseForFolderEx& sender,
                                         uishared::FolderBrowseDialog&, const QString& path,
                                         QString&, uishared::TOKButtonState&) {
        SelectedFolder = path;
        sender.SelectFolderName = path;
    };

    connect(ui_->Spb_Dir_Add, &QAbstractButton::clicked, this, &TFrmItemEdit::Spb_Dir_AddClick);
    connect(ui_->Spb_File_Add, &QAbstractButton::clicked, this, &TFrmItemEdit::Spb_File_AddClick);
    connect(ui_->CBox_crypt, &QAbstractButton::toggled, this, &TFrmItemEdit::UpdateCryptControls);
    connect(ui_->CBox1, &QAbstractButton::toggled, this, &TFrmItemEdit::UpdateLoginControls);
    connect(ui_->Medit_crypt_key, &QLineEdit::textChanged, this,
            &TFrmItemEdit::Medit_crypt_keyChange);
    connect(ui_->BitBtn_Edit_OK, &QAbstractButton::clicked, this,
            &TFrmItemEdit::BitBtn_Edit_OKClick);
    connect(ui_->BitBtn_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(ui_->SpbHelp, &QAbstractButton::clicked, this, &TFrmItemEdit::SpbHelpClick);
}

TFrmItemEdit::~TFrmItemEdit() = default;

void TFrmItemEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once: the window is shown again after every inner dialog, which must neither remove a
    // second page nor refill what the user typed.
    if (activated_) return;
    activated_ = true;
    FormActivate();
}

void TFrmItemEdit::FormActivate() {
    // The side is chosen by the title alone. A caller must set exactly SourceEditorCaption() for a
    // source, and any other title gives the destination layout.
    if (windowTitle() == SourceEditorCaption()) {
        ui_->Spb_Dir_Add->setText(QStringLiteral("バックアップしたいフォルダを選択"));
        ui_->Spb_File_Add->setText(QStringLiteral("バックアップしたいファイルを選択"));
        editSide_ = 1;
    } else {
        ui_->Spb_Dir_Add->setText(QStringLiteral("既存のフォルダを選択"));
        ui_->Spb_File_Add->setText(QStringLiteral("新規のフォルダを作成"));
        // The destination has no cipher settings, so the first tab is removed. removeTab does not
        // delete the page, so the page is also hidden and disabled.
        QWidget* cryptPage = ui_->PageControl1->widget(0);
        ui_->PageControl1->removeTab(0);
        cryptPage->hide();
        cryptPage->setEnabled(false);
        editSide_ = 2;
    }
    const engine::TFileItem& item = records_.FileItem;
    // 2 and 4 edit an existing row, so the fields start from the records; 1 and 3 start empty.
    if (item.editorState == 2 || item.editorState == 4) {
        ui_->Edit_item_name->setText(uishared::PathText(item.path));
        ui_->CBox1->setChecked(item.logIn);
        ui_->CBox2->setChecked(item.logOff);
        ui_->Edit_User->setText(QString::fromStdString(item.userName));
        ui_->MaskEdit_Pass->setText(QString::fromStdString(item.password));
        if (editSide_ == 1) {
            const engine::TCryptItem& crypt = records_.CryptItem;
            ui_->CBox_crypt->setChecked(crypt.on);
            // Any other mode checks neither button.
            if (crypt.mode == 1) ui_->RButton_enc->setChecked(true);
            if (crypt.mode == 2) ui_->RButton_dec->setChecked(true);
            ui_->Edit_enc_firstkey->setText(QString::fromStdString(crypt.key));
        }
    }
    // A key that could not be read must be entered again, not replaced unseen by the default.
    if (editSide_ == 1 && ui_->Edit_enc_firstkey->text().isEmpty() && UseDefaultKey &&
        !records_.CryptItem.keyUnreadable) {
        ui_->Edit_enc_firstkey->setText(DefaultPrimaryKey);
    }
    // Called here as well because setChecked above emits toggled only when the state actually
    // changes.
    UpdateLoginControls();
}

void TFrmItemEdit::UpdateCryptControls() {
    const bool on = ui_->CBox_crypt->isChecked();
    for (QWidget* control :
         {static_cast<QWidget*>(ui_->RButton_enc), static_cast<QWidget*>(ui_->RButton_dec),
          static_cast<QWidget*>(ui_->Medit_crypt_key),
          static_cast<QWidget*>(ui_->Edit_enc_firstkey), static_cast<QWidget*>(ui_->Label_cryptkey),
          static_cast<QWidget*>(ui_->Label_cryptpass)}) {
        control->setEnabled(on);
    }
}

void TFrmItemEdit::UpdateLoginControls() {
    const bool on = ui_->CBox1->isChecked();
    for (QWidget* control :
         {static_cast<QWidget*>(ui_->CBox2), static_cast<QWidget*>(ui_->Label_User),
          static_cast<QWidget*>(ui_->Label_Pass), static_cast<QWidget*>(ui_->Edit_User),
          static_cast<QWidget*>(ui_->MaskEdit_Pass)}) {
        control->setEnabled(on);
    }
}

void TFrmItemEdit::Medit_crypt_keyChange() {
    // The key field shows the uppercase MD5 hex of the typed password. When the password cannot be
    // converted, the field is cleared and the flag is set, and OK refuses.
    Result<std::string> key = engine::MD5HexUpper(ui_->Medit_crypt_key->text().toStdString());
    passwordUnrepresentable_ = !key.ok();
    ui_->Edit_enc_firstkey->setText(key.ok() ? QString::fromStdString(*key) : QString());
}

void TFrmItemEdit::Spb_Dir_AddClick() {
    // States 3 and 4 belong to the destination.
    const bool destination = records_.FileItem.editorState > 2;
    browse_->Caption = destination
                           ? QStringLiteral("バックアップ先のフォルダを選択してください。")
                           : QStringLiteral("バックアップしたいフォルダを選択してください。");
    browse_->SelectFolderName = ui_->Edit_item_name->text();
    if (!browse_->Execute()) return;
    // A source folder is backed up with its contents below it; the root has its separator.
    if (!destination && !SelectedFolder.endsWith('/')) SelectedFolder += '/';
    ui_->Edit_item_name->setText(SelectedFolder);
}

void TFrmItemEdit::Spb_File_AddClick() {
    // For a source, this button picks an existing file; for a destination, it makes a new folder.
    if (records_.FileItem.editorState < 3) {
        uishared::FileRequest request;
        request.owner = this;
        request.title = QStringLiteral("バックアップしたいファイルを選択");
        // The starting folder and the filter come from the stored settings; the filter falls back
        // to a mask that lists all files.
        request.folder =
            QString::fromStdString(services_.store.ReadText(common::behaviour::kInidir, ""));
        request.filter = MaskToFileFilter(QString::fromStdString(
            services_.store.ReadText(common::behaviour::kMask, "すべてのファイル (*.*)|*.*|")));
        request.acceptText = QStringLiteral("コピー元に設定");
        const QStringList files = services_.dialogs.ChooseOpenFiles(request);
        // Only the first chosen file is used, and it is made absolute.
        if (!files.isEmpty())
            ui_->Edit_item_name->setText(QFileInfo(files.front()).absoluteFilePath());
        return;
    }
    TFrmNewDir newDir(this, services_.dialogs, services_.warnBeep);
    services_.dialogs.RunModal(newDir);
    // An empty path means the new-folder dialog made nothing, so the field keeps its text.
    if (!newDir.NewFolderPath().isEmpty()) ui_->Edit_item_name->setText(newDir.NewFolderPath());
}

bool TFrmItemEdit::AskToGoOn(const QString& firstLine) {
    if (services_.warnBeep) services_.warnBeep();
    uishared::BoxRequest request;
    request.owner = this;
    // The caller's line is followed by a second line asking whether to go on. The box is shown at
    // QuestionPosition over this dialog, with Yes as the default.
    request.text = firstLine + QStringLiteral("\r処理を続行しますか？");
    request.icon = uishared::BoxIcon::Warning;
    request.buttons = {uishared::BoxButton::Yes, uishared::BoxButton::No};
    request.defaultButton = uishared::BoxButton::Yes;
    request.position = uishared::QuestionPosition(*this);
    // True only for Yes.
    return services_.dialogs.ShowBox(request) == uishared::BoxButton::Yes;
}

void TFrmItemEdit::Refuse(const QString& text) {
    if (services_.warnBeep) services_.warnBeep();
    services_.dialogs.Message(this, text, uishared::BoxIcon::Warning);
}

void TFrmItemEdit::BitBtn_Edit_OKClick() {
    const QString path = ui_->Edit_item_name->text();
    // An empty path closes the dialog with nothing applied, because outcome and state are both
    // zeroed before accept().
    if (path.isEmpty()) {
        outcome_ = 0;
        records_.FileItem.editorState = 0;
        accept();
        return;
    }
    // The pattern file keeps one value a line.
    if (HasControlCharacter(path)) {
        Refuse(QStringLiteral("改行などの制御文字を含むパスは登録できません。"));
        return;
    }
    const bool source = editSide_ == 1;
    const QString key = ui_->Edit_enc_firstkey->text();
    // The checks run in this order: control characters, a password that could not become a key, a
    // missing key for encryption, a missing path, a changed key. Each refusal keeps the dialog
    // open for correction.
    if (source && ui_->CBox_crypt->isChecked() && passwordUnrepresentable_) {
        Refuse(
            QStringLiteral("パスワードにシフトJISで表せない文字が含まれています。\r"
                           "別のパスワードを入力してください。"));
        return;
    }
    // Without a key the files would be enciphered with the program's fixed material alone,
    // which every copy of the program holds.
    if (source && ui_->CBox_crypt->isChecked() && ui_->RButton_enc->isChecked() && key.isEmpty()) {
        Refuse(
            QStringLiteral("１次暗号キーがありません。\r"
                           "暗号化キーのパスワードを入力してください。"));
        return;
    }
    const QFileInfo info(path);
    // Declining either question accepts the dialog without setting the confirmed outcome. done()
    // then zeroes the state, and the caller applies nothing.
    if (!info.isFile() && !info.isDir() &&
        !AskToGoOn(QStringLiteral("指定されたファイル・フォルダが存在しません。"))) {
        accept();
        return;
    }
    if (source) {
        engine::TCryptItem& crypt = records_.CryptItem;
        // Asked only when the row already had a key and it differs from the field's; adding a
        // first key asks nothing.
        if (!crypt.key.empty() && QString::fromStdString(crypt.key) != key &&
            !AskToGoOn(QStringLiteral("１次暗号キーが変更されています。変更前の暗号キーで暗号化され"
                                      "たファイルがある場合は、"
                                      "新しい暗号キーでは復号できません。"))) {
            accept();
            return;
        }
        crypt.on = ui_->CBox_crypt->isChecked();
        // With neither button checked, the earlier mode stays.
        if (ui_->RButton_enc->isChecked()) crypt.mode = 1;
        if (ui_->RButton_dec->isChecked()) crypt.mode = 2;
        crypt.key = key.toStdString();
    } else {
        // A destination carries no cipher settings, so its crypt record is emptied.
        records_.CryptItem = engine::TCryptItem{};
    }
    engine::TFileItem& item = records_.FileItem;
    // The path is stored in PathBytes form, which FormActivate turns back into text with PathText.
    item.path = uishared::PathBytes(path);
    item.logIn = ui_->CBox1->isChecked();
    item.logOff = ui_->CBox2->isChecked();
    item.userName = ui_->Edit_User->text().toStdString();
    item.password = ui_->MaskEdit_Pass->text().toStdString();
    // Set before accept(), which ends in done(), so the state survives.
    outcome_ = kConfirmedOk;
    accept();
}

void TFrmItemEdit::SpbHelpClick() {
    services_.help.ShowHelp(this, editSide_ == 1 ? kSourceHelp : kDestinationHelp);
}

// Cancel, the close button and Escape all end here, as does accept().
void TFrmItemEdit::done(int result) {
    // Every way of closing: only a confirmed OK keeps the editor state.
    if (outcome_ != kConfirmedOk) records_.FileItem.editorState = 0;
    QDialog::done(result);
}

}  // namespace hx::mainwin
