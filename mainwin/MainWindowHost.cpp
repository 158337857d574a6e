#include "mainwin/MainWindowHost.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextDocument>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

#include "mainwin/ResultPane.h"
#include "uishared/PathText.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin {

MainWindowHost::MainWindowHost(HostWidgets widgets, const engine::PatternOptions& options,
                               uishared::DialogService& dialogs,
                               std::function<std::string(const std::string&)> shorten, Clock clock)
    : w_(widgets),
      options_(options),
      dialogs_(dialogs),
      shorten_(std::move(shorten)),
      clock_(std::move(clock)) {}

void MainWindowHost::AddResultLine(const std::string& text) {
    AddPending(PendingLine{QString::fromUtf8(text), {}, {}});
}

void MainWindowHost::AddCopyLine(const std::string& from, const std::string& to) {
    AddPending(PendingLine{{}, from, to});
}

void MainWindowHost::AddPending(PendingLine line) {
    // An empty line added to an empty pane leaves no line behind, so it is not kept either.
    const bool onlyAnEmptyLine = lines_ && lines_->size() == 1 && lines_->front().from.empty() &&
                                 lines_->front().text.isEmpty();
    if (!lines_ || (onlyAnEmptyLine && w_.RichEdit1->document()->isEmpty())) lines_.emplace();
    lines_->push_back(std::move(line));
}

void MainWindowHost::ClearResultPane() {
    lines_.reset();
    w_.RichEdit1->clear();
}

int MainWindowHost::ProgressPosition() const {
    return position_ ? *position_ : w_.ProgressBar1->value();
}

void MainWindowHost::SetProgressPosition(int position) {
    // The bar keeps its position within its maximum, as the engine expects. Its range is not
    // changed while a position waits: whoever sets it flushes first.
    position_ = std::clamp(position, w_.ProgressBar1->minimum(), w_.ProgressBar1->maximum());
}

void MainWindowHost::SetProgressMaximum(int maximum) {
    FlushDisplay();  // a waiting position belongs to the old range
    w_.ProgressBar1->setMaximum(std::max(w_.ProgressBar1->minimum(), maximum));
}

void MainWindowHost::SetProgressPercent(const std::string& text) {
    percent_ = text;
}

void MainWindowHost::SetFileProgressMax(int maximum) {
    const int minimum = w_.PBar_fsize->minimum();
    fileMaximum_ = std::max(minimum, maximum);
    // As the bar itself does, a new range that leaves its position out resets it.
    const int position = filePosition_ ? *filePosition_ : w_.PBar_fsize->value();
    if (position < minimum - 1 || position > *fileMaximum_) filePosition_ = minimum - 1;
}

void MainWindowHost::SetFileProgress(int position) {
    filePosition_ =
        std::clamp(position, 0, fileMaximum_ ? *fileMaximum_ : w_.PBar_fsize->maximum());
}

void MainWindowHost::SetDestinationCaption(const std::string& text) {
    caption_ = text;
}

void MainWindowHost::FlushDisplay() {
    if (lines_) {
        const std::vector<PendingLine> pending = std::move(*lines_);
        lines_.reset();
        QString text;
        bool first = true;
        for (const PendingLine& line : pending) {
            // The document's own paragraph break: unlike "\n", it never pairs with a carriage
            // return that ends the line before into a single break.
            if (!first) text.append(QChar::ParagraphSeparator);
            first = false;
            if (line.from.empty()) {
                // Lines of their own text (restore, decryption, errors) keep to the width the
                // copy lines keep to.
                text.append(ShortenLinePaths(line.text, [this](const QString& path) {
                    return QString::fromUtf8(shorten_(path.toStdString()));
                }));
                continue;
            }
            std::string copy = shorten_(line.from);
            copy += " --> ";
            copy += shorten_(line.to);
            text.append(QString::fromUtf8(copy));
        }
        AppendResultLines(*w_.RichEdit1, text);
    }
    if (position_) w_.ProgressBar1->setValue(*std::exchange(position_, std::nullopt));
    if (fileMaximum_) w_.PBar_fsize->setMaximum(*std::exchange(fileMaximum_, std::nullopt));
    if (filePosition_) {
        const int position = *std::exchange(filePosition_, std::nullopt);
        if (position < w_.PBar_fsize->minimum()) {
            w_.PBar_fsize->reset();
        } else {
            w_.PBar_fsize->setValue(position);
        }
    }
    if (percent_) {
        w_.percentPanel->setText(QString::fromUtf8(*std::exchange(percent_, std::nullopt)));
    }
    if (caption_) {
        w_.ListView_sub->headerItem()->setText(
            0, QString::fromUtf8(*std::exchange(caption_, std::nullopt)));
    }
}

std::string MainWindowHost::SourceItemPath(int index) const {
    QTreeWidgetItem* row = w_.ListView_main->topLevelItem(index);
    return row ? uishared::PathBytes(row->text(0)) : std::string();
}

void MainWindowHost::ProcessPendingMessages() {
    auto now = clock_();
    if (now - lastPump_ < kPumpInterval) return;
    lastPump_ = now;
    FlushDisplay();
    QCoreApplication::processEvents();
}

engine::DeletionAnswer MainWindowHost::AskDeletion(const std::string& text) {
    FlushDisplay();  // the lines so far tell what is being asked about
    QApplication::beep();
    uishared::BoxRequest request;
    request.owner = w_.window;
    request.text = QString::fromUtf8(text);
    request.icon = uishared::BoxIcon::Question;
    request.buttons = {uishared::BoxButton::Yes, uishared::BoxButton::No,
                       uishared::BoxButton::Abort, uishared::BoxButton::YesToAll};
    request.defaultButton = uishared::BoxButton::Yes;
    // An unattended run keeps the file: nobody confirmed its deletion.
    request.unattendedAnswer = uishared::BoxButton::No;
    if (w_.window) request.position = uishared::QuestionPosition(*w_.window);
    switch (dialogs_.ShowBox(request)) {
        case uishared::BoxButton::Yes:
            return engine::DeletionAnswer::Yes;
        case uishared::BoxButton::Abort:
            return engine::DeletionAnswer::Abort;
        case uishared::BoxButton::YesToAll:
            return engine::DeletionAnswer::YesToAll;
        default:
            return engine::DeletionAnswer::No;
    }
}

void MainWindowHost::WriteMainLogLine(const std::string& text) {
    if (mainLogSink) mainLogSink(text);
}

void MainWindowHost::WriteErrorLogLine(const std::string& text) {
    if (errorLogSink) errorLogSink(text);
}

}  // namespace hx::mainwin
