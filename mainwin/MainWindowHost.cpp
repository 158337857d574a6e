#include "mainwin/MainWindowHost.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTreeWidget>
#include <algorithm>

#include "mainwin/PathText.h"
#include "mainwin/dialogs/DialogService.h"

namespace hx::mainwin {

MainWindowHost::MainWindowHost(HostWidgets widgets, const engine::PatternOptions& options,
                               DialogService& dialogs,
                               std::function<std::string(const std::string&)> shorten, Clock clock)
    : w_(widgets),
      options_(options),
      dialogs_(dialogs),
      shorten_(std::move(shorten)),
      clock_(std::move(clock)) {}

void MainWindowHost::AddResultLine(const std::string& text) {
    w_.RichEdit1->appendPlainText(QString::fromUtf8(text));
}

void MainWindowHost::ClearResultPane() {
    w_.RichEdit1->clear();
}

int MainWindowHost::ProgressPosition() const {
    return w_.ProgressBar1->value();
}

void MainWindowHost::SetProgressPosition(int position) {
    // The bar keeps its position within its maximum, as the engine expects.
    w_.ProgressBar1->setValue(
        std::clamp(position, w_.ProgressBar1->minimum(), w_.ProgressBar1->maximum()));
}

void MainWindowHost::SetProgressPercent(const std::string& text) {
    w_.percentPanel->setText(QString::fromUtf8(text));
}

void MainWindowHost::SetFileProgressMax(int maximum) {
    w_.PBar_fsize->setMaximum(maximum);
}

void MainWindowHost::SetFileProgress(int position) {
    w_.PBar_fsize->setValue(std::clamp(position, 0, w_.PBar_fsize->maximum()));
}

void MainWindowHost::SetDestinationCaption(const std::string& text) {
    w_.ListView_sub->headerItem()->setText(0, QString::fromUtf8(text));
}

std::string MainWindowHost::SourceItemPath(int index) const {
    QTreeWidgetItem* row = w_.ListView_main->topLevelItem(index);
    return row ? PathBytes(row->text(0)) : std::string();
}

void MainWindowHost::ProcessPendingMessages() {
    auto now = clock_();
    if (now - lastPump_ < kPumpInterval) return;
    lastPump_ = now;
    QCoreApplication::processEvents();
}

engine::DeletionAnswer MainWindowHost::AskDeletion(const std::string& text) {
    QApplication::beep();
    BoxRequest request;
    request.owner = w_.window;
    request.text = QString::fromUtf8(text);
    request.icon = BoxIcon::Question;
    request.buttons = {BoxButton::Yes, BoxButton::No, BoxButton::Abort, BoxButton::YesToAll};
    request.defaultButton = BoxButton::Yes;
    // An unattended run keeps the file: nobody confirmed its deletion.
    request.unattendedAnswer = BoxButton::No;
    if (w_.window) request.position = QuestionPosition(*w_.window);
    switch (dialogs_.ShowBox(request)) {
        case BoxButton::Yes:
            return engine::DeletionAnswer::Yes;
        case BoxButton::Abort:
            return engine::DeletionAnswer::Abort;
        case BoxButton::YesToAll:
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
