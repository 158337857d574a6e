/*
 * Counts the size of the host's source rows through a SizeCount, which reports back through the
 * listener overrides here as it walks. Those overrides update the labels and run pending events,
 * so the cancel, OK and close controls still respond while the count runs synchronously inside
 * BitFileSizeClick. The walker polls cancel_ through Cancelled(). A close request during a count
 * is deferred: CloseLater sets cancel_ and closeAfterCount_, and the click handler accepts the
 * dialog once Count has returned. The destination's free space is read once at the start of each
 * count.
 */
#include "tools/TFrmSize.h"

#include <QCloseEvent>
#include <QFile>
#include <QPushButton>

#include "common/settings/BehaviourSettings.h"
#include "common/settings/ProgramSettings.h"
#include "common/settings/SettingsStore.h"
#include "platform/Volumes.h"
#include "ui_TFrmSize.h"
#include "uishared/ToolHost.h"

namespace hx::tools {

namespace {

// Width in pixels. The elided folder text in FolderEntered is cut to fit this width.
constexpr int kProgressWidth = 440;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

TFrmSize::TFrmSize(uishared::ToolHost& host, const platform::Volumes& volumes)
    : QDialog(host.Window()),
      ui_(std::make_unique<Ui::TFrmSize>()),
      host_(host),
      volumes_(volumes),
      count_(host.Store().ReadBool(common::behaviour::kFileSizeH, true)) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The progress line keeps its width whatever folder it names.
    ui_->Label8->setFixedWidth(kProgressWidth);
    // A fixed frame, as large as the form or its contents ask.
    setFixedSize(size().expandedTo(minimumSizeHint()));
    connect(ui_->BitFileSize, &QPushButton::clicked, this, &TFrmSize::BitFileSizeClick);
    connect(ui_->BtnSizeCancel, &QPushButton::clicked, this, &TFrmSize::BtnSizeCancelClick);
    connect(ui_->BitOk, &QPushButton::clicked, this, &TFrmSize::BitOkClick);
}

TFrmSize::~TFrmSize() = default;

void TFrmSize::BitFileSizeClick() {
    // A second start while counting would mix two counts into one total.
    if (counting_) return;
    // From here until counting_ is cleared, close requests only cancel the count instead of
    // closing the window.
    counting_ = true;
    ui_->BitFileSize->setEnabled(false);
    cancel_ = false;
    // Cleared so a value from an earlier count is not carried into this one.
    freeMegabytes_ = 0;
    // When no free-space figure is available, the free-space label is not touched.
    if (auto free = DestinationFreeMegabytes(host_.DestinationRows(), volumes_)) {
        freeMegabytes_ = *free;
        ui_->Label9->setText(Text(FreeMegabyteText(freeMegabytes_)));
    }
    // Returns only when the walk has ended or seen cancel_. The callbacks below run in between.
    const SizeFigures figures = count_.Count(host_.SourceRows(), *this);
    // The final figure rounds down. For example, 1500 bytes shows as 1 KB here, but as 2 KB while
    // counting: (1500 + 1023) / 1024 = 2.
    ShowFigures(figures, figures.bytes / 1024);
    ui_->Label5->setText(Text(CountText(figures.folders)));
    // Either cause of cancel_ (the cancel button or a deferred close) shows the cancelled text.
    ui_->Label8->setText(Text(cancel_ ? kSizeCancelledText : kSizeDoneText));
    ui_->Label12->setText(Text(SizeVerdict(figures.megabytes)));
    counting_ = false;
    ui_->BitFileSize->setEnabled(true);
    // Carries out a close that was asked for while the walk was running.
    if (closeAfterCount_) accept();
}

void TFrmSize::BtnSizeCancelClick() {
    cancel_ = true;
}

void TFrmSize::BitOkClick() {
    // During a count, OK only stops the walk. The window closes when BitFileSizeClick finishes.
    if (!CloseLater()) accept();
}

bool TFrmSize::CloseLater() {
    // Outside a count there is nothing to wait for, and the caller closes at once.
    if (!counting_) return false;
    cancel_ = true;
    closeAfterCount_ = true;
    return true;
}

void TFrmSize::closeEvent(QCloseEvent* event) {
    if (CloseLater()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape and the cancel paths of QDialog come here, and are deferred in the same way as the close
// box.
void TFrmSize::reject() {
    if (!CloseLater()) QDialog::reject();
}

void TFrmSize::FolderEntered(const std::string& listed, const SizeFigures& figures) {
    // Converts the path bytes from the local 8-bit encoding to text for the label.
    const QString text = QFile::decodeName(QByteArray::fromStdString(FolderProgressText(listed)));
    ui_->Label8->setText(
        ui_->Label8->fontMetrics().elidedText(text, Qt::ElideMiddle, ui_->Label8->width()));
    // Unless fast() is true, the folder count refreshes on each folder. Otherwise it is only set
    // once the count ends.
    if (!count_.fast()) ui_->Label5->setText(Text(CountText(figures.folders)));
}

void TFrmSize::FileCounted(const SizeFigures& figures) {
    // While counting, kilobytes are rounded up, so a started kilobyte shows.
    ShowFigures(figures, (figures.bytes + 1023) / 1024);
}

void TFrmSize::SourceFileCounted(const SizeFigures& figures) {
    ShowFigures(figures, figures.bytes / 1024);
}

void TFrmSize::Pump() {
    // Lets queued clicks (cancel, OK, close) be handled while Count is still on the call stack.
    host_.ProcessPendingMessages();
}

void TFrmSize::ShowFigures(const SizeFigures& figures, std::uint64_t kilobytes) {
    ui_->Label14->setText(Text(ByteText(figures.bytes)));
    ui_->Label6->setText(Text(KilobyteText(kilobytes)));
    ui_->Label7->setText(Text(MegabyteText(figures.megabytes)));
    ui_->Label4->setText(Text(CountText(figures.files)));
}

std::unique_ptr<QDialog> MakeSizeWindow(uishared::ToolHost& host) {
    // Uses the system volumes to find the destination's free space.
    return std::make_unique<TFrmSize>(host, platform::SystemVolumes());
}

}  // namespace hx::tools
