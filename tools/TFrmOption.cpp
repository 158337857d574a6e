/*
 * Runs the options dialog over the main window. The constructor lays the tabs in a left column,
 * sets the pictures, and loads the section values, two preview styles and the enable rules. It
 * also builds two PatternListPage editors for the succession and boot lists read from the data
 * folder, disabling the buttons of a list that cannot be written. OK gathers every change into one
 * SettingsChanges, applies it in a single store call, and then writes the writable lists, marking
 * the options changed only when both steps succeed. Help maps the current tab to its context.
 */
#include "tools/TFrmOption.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <array>

#include "common/settings/SettingsChanges.h"
#include "common/settings/SettingsStore.h"
#include "engine/cipher/CipherKey.h"
#include "platform/PlayWaveFile.h"
#include "tools/option/EnableRules.h"
#include "tools/option/KeyFilters.h"
#include "tools/option/OptionBindings.h"
#include "tools/option/PatternListPage.h"
#include "tools/option/SideTabStyle.h"
#include "ui_TFrmOption.h"
#include "uishared/ToolHost.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/dialogs/HelpService.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::tools {

namespace {

// Tab index 6 is hidden, and its help context is 0.
constexpr int kHiddenPage = 6;
// One context per tab, in tab order. A 0 means the tab has no help.
constexpr std::array<int, 13> kHelpContexts = {10063, 10064, 10065, 10066, 10067, 10068, 0,
                                               10069, 10070, 10071, 10072, 10073, 10061};

std::string ListPath(const uishared::ToolHost& host, common::PatternListKind kind) {
    // The data folder's local 8-bit encoded name, with the list's file name appended directly and
    // no separator added.
    return QFile::encodeName(host.DataFolder()).toStdString() +
           std::string(common::PatternListFileName(kind));
}

}  // namespace

TFrmOption::TFrmOption(uishared::ToolHost& host)
    : QDialog(host.Window()), ui_(std::make_unique<Ui::TFrmOption>()), host_(host) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Hidden before the first page is chosen, so the dialog never opens on the hidden tab.
    ui_->PageControl1->setTabVisible(kHiddenPage, false);
    ui_->PageControl1->setCurrentIndex(0);
    // The tabs take a column at the left: the window widens by it, the pages keep their room.
    option::ShowTabsInRows(*ui_->PageControl1);
    // Widens the window by the tab bar's width hint, so the pages keep their designed width beside
    // the column.
    resize(width() + ui_->PageControl1->tabBar()->sizeHint().width(), height());
    for (QFrame* bevel : {ui_->Bevel1, ui_->Bevel5})
        bevel->setFrameShape(QFrame::NoFrame);
    ShowPictures();
    // A member, so the sound played by the play button can be replaced.
    playSound = [](const QString& file) {
        return platform::PlayWaveFile(QFile::encodeName(file).toStdString());
    };

    ui_->lbl_den_buff->setText(QStringLiteral(
        "注意:　読込バッファはHozonix2000により常に最適なバッファが割り当てられてますので\r\n"
        "通常は指定する必要はございません。バックアップ先が遅いメディアの場合など、特殊な条件\r\n"
        "下で使用する場合があります。"));
    const std::string dataFolder = host_.DataFolder().toStdString();
    option::LoadSectionValues(host_.Store(), *this, dataFolder);
    logStyle_ = option::ReadPreviewStyle(host_.Store(), common::panestyle::kPane);
    option::ShowPreviewStyle(*ui_->lbsample, logStyle_);
    listStyle_ = option::ReadPreviewStyle(host_.Store(), common::panestyle::kLists);
    option::ShowPreviewStyle(*ui_->lb_sample2, listStyle_);
    option::ApplyEnableRules(*this);
    option::ConnectEnableRules(*this);

    auto beep = [this] { host_.WarnBeep(); };
    // Both pages must exist before ConnectCommands, whose lambdas copy these pointers.
    successionList_ = new option::PatternListPage(*ui_->LvPat, *this, host_.Dialogs(), beep, true);
    bootList_ =
        new option::PatternListPage(*ui_->ListView_boot_pat, *this, host_.Dialogs(), beep, false);
    successionList_->Load(ListPath(host_, common::PatternListKind::Succession));
    bootList_->Load(ListPath(host_, common::PatternListKind::Boot));
    // A list that could not be read cannot be edited: OK leaves its file alone.
    for (QWidget* button :
         std::initializer_list<QWidget*>{ui_->SpeedButton3, ui_->SpeedButton4, ui_->SpeedButton5,
                                         ui_->Spb_RUp, ui_->Spb_RDown}) {
        // Disables each of the five succession buttons when that list was not read, so it cannot
        // be edited or saved.
        if (!successionList_->Writable()) button->setEnabled(false);
    }
    for (QWidget* button : std::initializer_list<QWidget*>{
             ui_->Button_boot_add, ui_->Button_boot_del, ui_->Button_boot_alldel})
        if (!bootList_->Writable()) button->setEnabled(false);

    // Created with the dialog, with the same beep used for refused keys.
    new option::NumberKeyFilter(*this, host_.Dialogs(), beep);
    for (QWidget* hover : std::initializer_list<QWidget*>{
             ui_->EdtSoundFile, ui_->SpbOpen, ui_->SpbPlay, ui_->GroupBox8, ui_->EdtPatFile,
             ui_->SpbPatOpen, ui_->GroupBox7})
        hover->installEventFilter(this);
    ConnectCommands();
    ConnectChoosers();
    // Fixed after every page is filled, at least as large as the layout's minimum.
    setFixedSize(size().expandedTo(minimumSizeHint()));
}

TFrmOption::~TFrmOption() = default;

void TFrmOption::ShowPictures() {
    // Pages 8 and 9 have no picture; the hidden page needs none.
    constexpr QStyle::StandardPixmap kTabPictures[] = {
        QStyle::SP_BrowserReload,      QStyle::SP_ComputerIcon,
        QStyle::SP_DialogApplyButton,  QStyle::SP_FileDialogDetailedView,
        QStyle::SP_FileDialogListView, QStyle::SP_DesktopIcon,
        QStyle::SP_FileDialogListView, QStyle::SP_TitleBarMinButton};
    int page = 0;
    // Tabs 0 to 7 take the pictures in array order; tabs 10 to 12 are set one by one below.
    for (QStyle::StandardPixmap picture : kTabPictures)
        ui_->PageControl1->setTabIcon(page++, style()->standardIcon(picture));
    ui_->PageControl1->setTabIcon(10, style()->standardIcon(QStyle::SP_ArrowDown));
    ui_->PageControl1->setTabIcon(11, style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui_->PageControl1->setTabIcon(12, style()->standardIcon(QStyle::SP_MessageBoxInformation));
    ui_->SpbOpen->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    ui_->SpbPlay->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    ui_->Spb_ini_dir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));

    // The key is shown, never typed: on the button face, in a bold fixed-pitch font.
    QLineEdit& key = *ui_->Edit_enc_firstkey;
    QPalette palette = key.palette();
    // Paints the edit's background in the button colour so that it reads as a display, not an
    // input.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    key.setPalette(palette);
    QFont font(QStringLiteral("ＭＳ ゴシック"), key.font().pointSize());
    font.setStyleHint(QFont::Monospace);
    font.setBold(true);
    key.setFont(font);
}

int TFrmOption::HelpContext(int page) {
    // Pages outside the table get 0, which SpbHelpClick treats as having no help.
    return page >= 0 && page < static_cast<int>(kHelpContexts.size()) ? kHelpContexts[page] : 0;
}

void TFrmOption::ConnectCommands() {
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TFrmOption::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TFrmOption::BitBtn2Click);
    connect(ui_->SpbHelp, &QPushButton::clicked, this, &TFrmOption::SpbHelpClick);
    connect(ui_->Medit_crypt_key, &QLineEdit::textChanged, this,
            &TFrmOption::Medit_crypt_keyChange);
    auto on = [this](QAbstractButton* button, auto handler) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    // Copied into the lambdas as raw pointers, so this must run after the constructor has created
    // both pages.
    option::PatternListPage* succession = successionList_;
    option::PatternListPage* boot = bootList_;
    on(ui_->SpeedButton3, [succession] { succession->Add(); });
    on(ui_->SpeedButton4, [succession] { succession->Remove(); });
    on(ui_->SpeedButton5, [succession] { succession->Clear(); });
    on(ui_->Spb_RUp, [succession] { succession->MoveUp(); });
    on(ui_->Spb_RDown, [succession] { succession->MoveDown(); });
    on(ui_->Button_boot_add, [boot] { boot->Add(); });
    on(ui_->Button_boot_del, [boot] { boot->Remove(); });
    on(ui_->Button_boot_alldel, [boot] { boot->Clear(); });

    on(ui_->Button1, [this] { ChooseFont(logStyle_, *ui_->lbsample); });
    on(ui_->Button2, [this] { ChooseBackColour(logStyle_, *ui_->lbsample); });
    on(ui_->Button3, [this] { ResetStyle(logStyle_, *ui_->lbsample, common::panestyle::kPane); });
    on(ui_->Button4, [this] { ChooseFont(listStyle_, *ui_->lb_sample2); });
    on(ui_->Button5, [this] { ChooseBackColour(listStyle_, *ui_->lb_sample2); });
    on(ui_->Button6,
       [this] { ResetStyle(listStyle_, *ui_->lb_sample2, common::panestyle::kLists); });
}

void TFrmOption::BitBtn1Click() {
    option::NormaliseClockFields(*this);
    common::SettingsChanges changes;
    option::AddSectionChanges(*this, changes);
    option::AddPreviewChanges(logStyle_, common::panestyle::kPane, changes);
    option::AddPreviewChanges(listStyle_, common::panestyle::kLists, changes);
    // The store reports a refused write itself, naming the value.
    if (host_.Store().Apply(changes).ok() && WriteLists()) host_.SetOptionsChanged();
    accept();
}

bool TFrmOption::WriteLists() {
    const std::pair<common::PatternListKind, option::PatternListPage*> lists[] = {
        {common::PatternListKind::Succession, successionList_},
        {common::PatternListKind::Boot, bootList_},
    };
    for (const auto& [kind, page] : lists) {
        // A list that could not be read is skipped, and its file is left as it was.
        if (!page->Writable()) continue;
        const std::string path = ListPath(host_, kind);
        auto written = common::WritePatternList(path, kind, page->Entries());
        // A failed write is tried once more. A second failure is shown and ends the loop, so when
        // the succession list fails twice, the boot list is not written.
        if (!written.ok()) written = common::WritePatternList(path, kind, page->Entries());
        if (!written.ok()) {
            host_.Dialogs().Message(this, QString::fromStdString(written.error().message),
                                    uishared::BoxIcon::Error);
            return false;
        }
    }
    return true;
}

void TFrmOption::BitBtn2Click() {
    reject();
}

void TFrmOption::SpbHelpClick() {
    const int context = HelpContext(ui_->PageControl1->currentIndex());
    // A context of 0 shows no help, which covers the hidden tab and out-of-range pages.
    if (context != 0) host_.Help().ShowHelp(this, context);
}

void TFrmOption::Medit_crypt_keyChange() {
    // A password with a character CP932 lacks has no defined key.
    Result<std::string> key = engine::MD5HexUpper(ui_->Medit_crypt_key->text().toStdString());
    ui_->Edit_enc_firstkey->setText(key.ok() ? QString::fromStdString(*key) : QString());
}

}  // namespace hx::tools
