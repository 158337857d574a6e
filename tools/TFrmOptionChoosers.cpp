// The options dialog's choosers: files, folders, fonts and colours, and the hover frames of
// the two borderless file fields.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "tools/TFrmOption.h"
#include "ui_TFrmOption.h"
#include "uishared/ToolHost.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"
#include "uishared/look/StoredColour.h"

namespace hx::tools {

namespace {

// The colour to store for a chosen one: the stored value stays when the choice is the colour
// it shows now, so a desktop colour is not turned into a fixed one by a mere confirmation.
std::uint32_t StoredChoice(std::uint32_t stored, const QColor& shown, const QColor& chosen) {
    // The comparison is by RGB value only. For example, when the stored value refers to a desktop
    // colour and the user confirms the same colour that is shown for it, the stored value is kept.
    return chosen.rgb() == shown.rgb() ? stored : uishared::look::StoredFromColour(chosen);
}

}  // namespace

// Each file button puts the first chosen file into its field. A folder button changes its field
// only when browsing returns a non-empty folder.
void TFrmOption::ConnectChoosers() {
    connect(ui_->SpbOpen, &QToolButton::clicked, this, [this] {
        ChooseFileInto(QStringLiteral("サウンドファイル (*.wav)"), *ui_->EdtSoundFile);
    });
    // The play result is dropped, so a sound that fails to play shows nothing here.
    connect(ui_->SpbPlay, &QToolButton::clicked, this,
            [this] { (void)playSound(ui_->EdtSoundFile->text()); });
    connect(ui_->SpdEdit, &QPushButton::clicked, this,
            [this] { ChooseFileInto(QStringLiteral("すべてのファイル (*)"), *ui_->EdtEditer); });
    connect(ui_->SpbPatOpen, &QPushButton::clicked, this, [this] {
        ChooseFileInto(QStringLiteral("パターンファイル (*.hxp)"), *ui_->EdtPatFile);
    });
    connect(ui_->Spb_ini_dir, &QToolButton::clicked, this, [this] {
        const QString folder =
            BrowseFolder(QStringLiteral("ダイアログボックスのデフォルトディレクトリの設定"),
                         ui_->Edt_ini_dir->text());
        if (!folder.isEmpty()) ui_->Edt_ini_dir->setText(folder);
    });
    connect(ui_->Spb_log_dir, &QPushButton::clicked, this, [this] {
        QString folder = BrowseFolder(QStringLiteral("ログファイルを作成するフォルダの指定"),
                                      ui_->Edit_log_dir->text());
        if (folder.isEmpty()) return;
        // Only the log folder gets a trailing '/', so "/home/u/log" is set as "/home/u/log/". The
        // ini folder is set exactly as browsing returned it.
        if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
        ui_->Edit_log_dir->setText(folder);
    });
}

void TFrmOption::ChooseFileInto(const QString& filter, QLineEdit& target) {
    uishared::FileRequest request;
    request.owner = this;
    request.filter = filter;
    // Several files may be chosen, but only the first one reaches the field and the rest are
    // dropped.
    request.multiple = true;
    const QStringList files = host_.Dialogs().ChooseOpenFiles(request);
    if (!files.isEmpty()) target.setText(files.front());
}

QString TFrmOption::BrowseFolder(const QString& caption, const QString& start) {
    uishared::TSHBrowseForFolderEx browse(this, host_.Dialogs());
    browse.Caption = caption;
    browse.SelectFolder = uishared::TSelectFolder::sfManual;
    browse.SelectFolderName = start;
    // The folder comes from the selection callback, not from Execute. browsedFolder_ keeps the
    // last path reported and is shared by both folder buttons.
    browse.OnSelectionChanged = [this](auto&, auto&, const QString& path, auto&, auto&) {
        browsedFolder_ = path;
    };
    return browse.Execute() ? browsedFolder_ : QString();
}

void TFrmOption::ChooseFont(option::PreviewStyle& style, QLabel& preview) {
    // The palette turns a stored colour into the colour it shows now: Text for the font colour,
    // Base for the background colour.
    const QPalette desktop = QApplication::palette(&preview);
    const QColor shown =
        uishared::look::ColourFromStored(style.fontColour, desktop, QPalette::Text);
    const auto chosen = host_.Dialogs().ChooseFont(this, {preview.font(), shown});
    if (!chosen) return;
    style.fontName = chosen->font.family();
    // A font with no point size, such as a pixel-sized one where pointSize is -1, keeps the stored
    // size.
    if (chosen->font.pointSize() > 0) style.fontSize = chosen->font.pointSize();
    // Only a style that is exactly bold, italic or both has a name; underline or strike-out
    // make it the normal style.
    const QFont& font = chosen->font;
    style.fontStyle = font.underline() || font.strikeOut()
                          ? uishared::look::FontStyle{}
                          : uishared::look::FontStyle{font.bold(), font.italic()};
    style.fontColour = StoredChoice(style.fontColour, shown, chosen->colour);
    option::ShowPreviewStyle(preview, style);
}

void TFrmOption::ChooseBackColour(option::PreviewStyle& style, QLabel& preview) {
    const QPalette desktop = QApplication::palette(&preview);
    const QColor shown =
        uishared::look::ColourFromStored(style.backColour, desktop, QPalette::Base);
    const auto chosen = host_.Dialogs().ChooseColour(this, shown);
    if (!chosen) return;
    style.backColour = StoredChoice(style.backColour, shown, *chosen);
    option::ShowPreviewStyle(preview, style);
}

void TFrmOption::ResetStyle(option::PreviewStyle& style, QLabel& preview,
                            const common::panestyle::StyleGroup& group) {
    // The whole style, colours included, is replaced by the group's default before the preview is
    // redrawn.
    style = option::DefaultPreviewStyle(group);
    option::ShowPreviewStyle(preview, style);
}

bool TFrmOption::eventFilter(QObject* watched, QEvent* event) {
    // Only Enter events change a frame. Every event still goes on to the base filter, so none is
    // consumed here.
    if (event->type() != QEvent::Enter) return QDialog::eventFilter(watched, event);
    auto frame = [](QFrame* bevel, bool shown) {
        bevel->setFrameShape(shown ? QFrame::StyledPanel : QFrame::NoFrame);
    };
    // Entering the field or its buttons shows its bevel, and entering the surrounding group box
    // hides it again, so the frame shows only while the pointer is over the field area.
    if (watched == ui_->EdtSoundFile || watched == ui_->SpbOpen || watched == ui_->SpbPlay)
        frame(ui_->Bevel1, true);
    else if (watched == ui_->GroupBox8)
        frame(ui_->Bevel1, false);
    else if (watched == ui_->EdtPatFile || watched == ui_->SpbPatOpen)
        frame(ui_->Bevel5, true);
    else if (watched == ui_->GroupBox7)
        frame(ui_->Bevel5, false);
    return QDialog::eventFilter(watched, event);
}

std::unique_ptr<QDialog> MakeOptionWindow(uishared::ToolHost& host) {
    return std::make_unique<TFrmOption>(host);
}

}  // namespace hx::tools
