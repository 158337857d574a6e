/*
 * Runs the About dialog. It shows the program version, the memory figures and a home page link,
 * checks the update server for a version file, and downloads and starts an updater. Checks and
 * downloads run inside the click handlers while the host pumps window events through the client's
 * progress callback. So transferring_, DownloadCancelled and closeAsked_ carry state between that
 * nested event handling and the handler that started the transfer. Cancel, the close box and
 * reject only set flags; the transfer sees them in IdHTTPWork and ends, and the handler then
 * closes the window through CloseIfAsked.
 */
#include "tools/TAboutBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStyle>
#include <QUrl>
#include <cstdio>

#include "engine/listtext/ReportTexts.h"
#include "platform/DisplayText.h"
#include "tools/update/UpdateCheck.h"
#include "tools/update/Updater.h"
#include "ui_TAboutBox.h"
#include "uishared/ToolHost.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/dialogs/MemoryLines.h"

namespace hx::tools {

namespace {

constexpr char kNewerFound[] = "現在より新しいバージョンが見つかりました。";
constexpr char kUpToDate[] = "現在のバージョンが最新バージョンです。";
constexpr char kCheckFailed[] = "最新バージョンのチェックが出来ませんでした。";
constexpr char kDownloadFailed[] = "ダウンロードに失敗・中止しました。";
constexpr char kDownloadCancelled[] = "ダウンロードを中止しました。";
constexpr char kProxyPasswordUnreadable[] =
    "プロキシのパスワードを復号できません。\r"
    "オプション設定でパスワードを入力し直してください。";

void Report(const std::string& error) {
    // The reason may quote the server (its status line, the version file's text).
    if (!error.empty())
        std::fprintf(stderr, "hx2000: update: %s\n", platform::DisplayText(error).c_str());
}

// A negative count is shown as 0 バイト rather than as a minus figure.
QString Bytes(std::int64_t count) {
    return QString::fromStdString(engine::ThousandsText(count < 0 ? 0 : count)) +
           QStringLiteral(" バイト");
}

}  // namespace

TAboutBox::TAboutBox(uishared::ToolHost& host, AboutBoxParts parts)
    : QDialog(host.Window()),
      host_(host),
      parts_(std::move(parts)),
      ui_(std::make_unique<toolforms::Ui::TAboutBox>()),
      settings_(ReadUpdateSettings(host.Store())),
      client_(settings_.proxy) {
    ui_->setupUi(this);
    // A single border with the system menu only.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Fixes the window at the size the form gave it in setupUi.
    setFixedSize(size());
    // The client calls IdHTTPWork after each chunk. A false answer is how a cancel reaches a
    // running transfer.
    client_.SetProgress(
        [this](std::int64_t received, std::int64_t total) { return IdHTTPWork(received, total); });
    connect(ui_->Spb_verchk, &QPushButton::clicked, this, &TAboutBox::Spb_verchkClick);
    connect(ui_->Spb_OK, &QPushButton::clicked, this, &TAboutBox::Spb_OKClick);
    connect(ui_->Spb_download_wihx, &QPushButton::clicked, this,
            &TAboutBox::Spb_download_wihxClick);
    connect(ui_->Spb_download_ishx, &QPushButton::clicked, this,
            &TAboutBox::Spb_download_ishxClick);
    connect(ui_->Spb_Cancel, &QPushButton::clicked, this, &TAboutBox::Spb_CancelClick);
    FormCreate(parts_.memory);
}

TAboutBox::~TAboutBox() = default;

std::unique_ptr<QDialog> TAboutBox::Make(uishared::ToolHost& host) {
    return std::make_unique<TAboutBox>(host);
}

// The fade-in of older systems is left out: this platform counts as the newest class, where the
// window shows at once.
void TAboutBox::FormCreate(const std::optional<platform::MemoryStatus>& memory) {
    ui_->lbl_newinfo->clear();
    // Texts from the version file and the settings are shown as they are, never as markup.
    for (QLabel* label : {ui_->lbl_newinfo, ui_->lbl_info, ui_->Label3})
        label->setTextFormat(Qt::PlainText);
    ui_->ProgramIcon->setPixmap(QApplication::windowIcon().isNull()
                                    ? style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32)
                                    : QApplication::windowIcon().pixmap(32));
    // There is no outside library file on this system to read a version from.
    ui_->lbl_dllver->setText(QStringLiteral("dll not found..."));
    ui_->lbl_pgver->setText(QStringLiteral("Product File Version ") +
                            QStringLiteral(HX_PRODUCT_VERSION));
    // If the system read fails, every memory figure stays zero.
    platform::MemoryStatus status{};
    if (memory) {
        status = *memory;
    } else if (auto read = platform::SystemMemory(); read.ok()) {
        status = *read;
    }
    ui_->Label9->setText(uishared::PhysicalMemoryLine(status.totalBytes));
    ui_->Label10->setText(uishared::AvailableMemoryLine(status.availableBytes));

    ui_->Label3->setText(QString::fromStdString(settings_.homePage));
    QFont link = ui_->Label3->font();
    link.setUnderline(true);
    ui_->Label3->setFont(link);
    ui_->Label3->setStyleSheet(QStringLiteral("color: blue"));
    ui_->Label3->setCursor(Qt::PointingHandCursor);
    // Clicks on the link label go to eventFilter, which opens the page when the button is
    // released.
    ui_->Label3->installEventFilter(this);
}

void TAboutBox::OpenHomePage() {
    host_.ProcessPendingMessages();
    host_.OpenUrl(QUrl(QString::fromStdString(settings_.homePage)));
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Label3 && event->type() == QEvent::MouseButtonRelease) {
        OpenHomePage();
        // Consumes the release so the label does nothing more with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::SetIdleButtons() {
    ui_->Spb_download_wihx->setEnabled(true);
    ui_->Spb_download_ishx->setEnabled(true);
    ui_->Spb_verchk->setEnabled(true);
    ui_->Spb_OK->setEnabled(true);
    ui_->Spb_Cancel->setEnabled(false);
}

void TAboutBox::SetBusyButtons() {
    ui_->Spb_download_wihx->setEnabled(false);
    ui_->Spb_download_ishx->setEnabled(false);
    ui_->Spb_verchk->setEnabled(false);
    ui_->Spb_OK->setEnabled(false);
    ui_->Spb_Cancel->setEnabled(true);
}

// Window events run first, so a Cancel click or a close made during the transfer is seen in this
// same call.
bool TAboutBox::IdHTTPWork(std::int64_t received, std::int64_t total) {
    host_.ProcessPendingMessages();
    if (DownloadCancelled) return false;
    constexpr std::int64_t kBarLimit = 0x7fffffff;
    if (total > 0) {
        // The bar takes int ranges, so a total is capped at 2,147,483,647.
        ui_->PBar_download->setRange(0, static_cast<int>(std::min(total, kBarLimit)));
        ui_->PBar_download->setValue(static_cast<int>(std::min(received, total)));
    } else {
        ui_->PBar_download->setRange(0, 0);  // size unknown: the bar only shows activity
    }
    // Overwrites the status label on each chunk. Spb_verchkClick puts back the earlier text if the
    // check fails.
    ui_->lbl_newinfo->setText(QStringLiteral("受信済み : ") + Bytes(received) +
                              QStringLiteral(" 全サイズ : ") + Bytes(total));
    return !DownloadCancelled;
}

void TAboutBox::ShowBox(const QString& text, uishared::BoxIcon icon) {
    host_.WarnBeep();
    uishared::BoxRequest box;
    box.owner = this;
    box.text = text;
    box.icon = icon;
    // Each box offers a single Yes button and comes after a warning beep.
    box.buttons = {uishared::BoxButton::Yes};
    box.defaultButton = uishared::BoxButton::Yes;
    box.position = uishared::QuestionPosition(*this);
    host_.Dialogs().ShowBox(box);
}

bool TAboutBox::CloseIfAsked() {
    if (!closeAsked_) return false;
    // Clears the flag first, so a later transfer starts with no close pending.
    closeAsked_ = false;
    done(QDialog::Rejected);
    return true;
}

void TAboutBox::Spb_verchkClick() {
    if (transferring_) return;
    // An unreadable stored proxy password stops the check before any request is made.
    if (settings_.proxy && settings_.proxy->passwordUnreadable) {
        ShowBox(QString::fromUtf8(kProxyPasswordUnreadable), uishared::BoxIcon::Error);
        return;
    }
    // No transfer may start inside this one while it lets window events run.
    const bool cancelWasEnabled = ui_->Spb_Cancel->isEnabled();
    SetBusyButtons();
    ui_->Spb_Cancel->setEnabled(cancelWasEnabled);
    DownloadCancelled = false;
    transferring_ = true;
    const QString shownBefore = ui_->lbl_newinfo->text();
    UpdateCheckOutcome outcome =
        CheckForUpdate(client_, settings_.updateHost, host_.DataFolder(), [this](std::int64_t n) {
            if (n > 0)
                ui_->PBar_download->setRange(
                    0, static_cast<int>(std::min<std::int64_t>(n, 0x7fffffff)));
        });
    transferring_ = false;
    // Runs before every later return, including a close asked for during the check.
    SetIdleButtons();
    if (CloseIfAsked()) return;
    if (!outcome.file) {
        Report(outcome.error);
        // Replaces the byte counts IdHTTPWork left with the text shown before the check.
        ui_->lbl_newinfo->setText(shownBefore);
        ShowBox(QString::fromUtf8(kCheckFailed), uishared::BoxIcon::Error);
        return;
    }
    ShowVersionFile(*outcome.file);
}

void TAboutBox::ShowVersionFile(const VersionFile& file) {
    // toInt gives 0 for text that is not a number; in that case any positive version number counts
    // as newer.
    if (file.number > ui_->Label_chkver->text().toInt()) {
        ShowBox(QString::fromUtf8(kNewerFound), uishared::BoxIcon::Information);
        ui_->lbl_newinfo->setText(QString::fromUtf8(kNewerFound));
    } else {
        ui_->lbl_newinfo->setText(QString::fromUtf8(kUpToDate));
    }
    const QString version = DownloadVersionText(file.numberText);
    ui_->Spb_download_wihx->setText(version +
                                    QStringLiteral("(Windows 2000/XP/Vistaの方はこちら)"));
    ui_->Spb_download_ishx->setText(version + QStringLiteral("(Windows 95/98/ME/NT4の方はこちら)"));
    ui_->Spb_Cancel->setText(QStringLiteral("ダウンロードを中止する"));
    ui_->Spb_download_wihx->setToolTip(
        QStringLiteral("Windowsインストーラがインストールされている場合はこちらです。\r\n"
                       "Windows2000/XP/Vistaは標準でインストールされています。"));
    ui_->Spb_download_ishx->setToolTip(
        QStringLiteral("Winodwsインストーラがインストールされていない場合はこちらです。"));
    for (QWidget* shown :
         {static_cast<QWidget*>(ui_->Spb_download_wihx),
          static_cast<QWidget*>(ui_->Spb_download_ishx), static_cast<QWidget*>(ui_->Spb_Cancel)})
        shown->setVisible(true);
    // Kept for the two download buttons, which read them when clicked.
    UpdatePathWithInstaller = file.withInstaller;
    UpdatePathWithoutInstaller = file.withoutInstaller;
    ui_->lbl_info->setText(file.news.join(QStringLiteral("\r\n")));
}

void TAboutBox::Spb_download_wihxClick() {
    Download(UpdatePathWithInstaller);
}

void TAboutBox::Spb_download_ishxClick() {
    Download(UpdatePathWithoutInstaller);
}

void TAboutBox::Download(const QString& location) {
    if (transferring_) return;
    SetBusyButtons();
    DownloadCancelled = false;
    ui_->PBar_download->setVisible(true);
    transferring_ = true;
    UpdaterOutcome outcome =
        DownloadUpdater(client_, location.toStdString(), host_.DataFolder(), parts_.updateKey);
    transferring_ = false;
    // A download that finished but was cancelled, or during which a close was asked for, goes down
    // the failure path, and the updater is not started.
    if (outcome.ok && !DownloadCancelled && !closeAsked_) {
        if (Status started = StartUpdater(outcome.path, host_.DataFolder()); started) {
            // Accepting first ends the dialog before the program is told to quit.
            accept();
            if (parts_.quit) {
                parts_.quit();
            } else {
                QCoreApplication::quit();
            }
            return;
        } else {
            // Example: error number 13 gives "cannot start <path>: errno 13".
            outcome.error =
                "cannot start " + outcome.path + ": errno " + std::to_string(started.error());
        }
    }
    Report(outcome.error);
    SetIdleButtons();
    ui_->PBar_download->setVisible(false);
    // A close asked for during the download closes the window instead of showing the failure box.
    if (CloseIfAsked()) return;
    ShowBox(QString::fromUtf8(kDownloadFailed), uishared::BoxIcon::Error);
}

void TAboutBox::Spb_CancelClick() {
    ui_->lbl_newinfo->setText(QString::fromUtf8(kDownloadCancelled));
    // Only sets a flag: the running transfer stops at its next progress call.
    DownloadCancelled = true;
}

void TAboutBox::Spb_OKClick() {
    host_.ProcessPendingMessages();
    accept();
}

void TAboutBox::closeEvent(QCloseEvent* event) {
    if (transferring_) {
        // The close box stops the transfer; the window goes once it has unwound.
        DownloadCancelled = true;
        closeAsked_ = true;
        // Ignoring the event keeps the window open until the handler that started the transfer
        // calls CloseIfAsked.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TAboutBox::reject() {
    // The Escape key also ends up here, so it stops a transfer the same way the close box does.
    if (transferring_) {
        DownloadCancelled = true;
        closeAsked_ = true;
        return;
    }
    QDialog::reject();
}

}  // namespace hx::tools
