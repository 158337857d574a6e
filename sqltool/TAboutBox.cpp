/*
 * Builds the version dialog from its form: the memory figures as text lines, and the home page
 * read from the settings as a clickable label. One routine opens the page for both the label and
 * the download button, through the given opener or the desktop.
 */
#include "sqltool/TAboutBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QStyle>

#include "common/settings/HomePage.h"
#include "ui_TAboutBox.h"
#include "uishared/dialogs/MemoryLines.h"

namespace hx::sqltool {

TAboutBox::TAboutBox(QWidget* parent, const common::SettingsStore& store,
                     const platform::MemoryStatus& memory, std::function<bool(const QUrl&)> openUrl)
    : QDialog(parent),
      ui_(std::make_unique<Ui::TAboutBox>()),
      homePage_(QString::fromStdString(common::ReadHomePage(store))),
      openUrl_(std::move(openUrl)) {
    ui_->setupUi(this);
    // A fixed single border with the system menu only.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Locks the dialog at the form's designed size.
    setFixedSize(size());
    ui_->ProgramIcon->setPixmap(QApplication::windowIcon().isNull()
                                    ? style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32)
                                    : QApplication::windowIcon().pixmap(32));
    ui_->PhysMem->setText(uishared::PhysicalMemoryLine(memory.totalBytes));
    ui_->FreeRes->setText(uishared::AvailableMemoryLine(memory.availableBytes));
    // Plain text, so a stored address containing markup is shown as written rather than drawn.
    ui_->Label_url->setTextFormat(Qt::PlainText);
    ui_->Label_url->setText(homePage_);
    QFont link = ui_->Label_url->font();
    link.setBold(true);
    link.setUnderline(true);
    ui_->Label_url->setFont(link);
    ui_->Label_url->setStyleSheet(QStringLiteral("color: blue"));
    ui_->Label_url->setCursor(Qt::PointingHandCursor);
    // The filter turns a mouse release on the label into a page open.
    ui_->Label_url->installEventFilter(this);
    connect(ui_->Button_download, &QPushButton::clicked, this, &TAboutBox::OpenMakerPage);
    connect(ui_->OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::OpenMakerPage() {
    // Pending events are handled first, so the dialog is up to date before the page opens.
    QCoreApplication::processEvents();
    const QUrl url(homePage_);
    if (openUrl_) {
        openUrl_(url);
    } else {
        QDesktopServices::openUrl(url);
    }
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Label_url && event->type() == QEvent::MouseButtonRelease) {
        OpenMakerPage();
        // The release is consumed, so the label does nothing more with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace hx::sqltool
