/*
 * Adapts the main window to the tools' ToolHost interface. Each call is passed unchanged to one of
 * five window interfaces held by reference, so the host keeps no state of its own and those
 * interfaces must outlive it.
 */
#include "mainwin/commands/MainToolHost.h"

#include <QCoreApplication>

#include "mainwin/commands/OutsideView.h"

namespace hx::mainwin::commands {

// The one adapter is bound five times. Each argument converts to a different base of OutsideView,
// so all five references point into the same object.
MainToolHost::MainToolHost(OutsideView& view) : MainToolHost(view, view, view, view, view) {}

QWidget* MainToolHost::Window() {
    return boxes_.Owner();
}

uishared::DialogService& MainToolHost::Dialogs() {
    return boxes_.Dialogs();
}

uishared::HelpService& MainToolHost::Help() {
    return program_.Help();
}

common::SettingsStore& MainToolHost::Store() {
    return program_.Store();
}

QString MainToolHost::DataFolder() const {
    return program_.DataFolder();
}

bool MainToolHost::OpenUrl(const QUrl& url) {
    return desktop_.OpenUrl(url);
}

void MainToolHost::ShowProperties(const QString& path) {
    desktop_.ShowProperties(path);
}

bool MainToolHost::CancelRequested() const {
    return flags_.CancelRequested();
}

void MainToolHost::SetCancelRequested(bool on) {
    flags_.SetCancelRequested(on);
}

// Runs the Qt event loop's pending events right here, so other window commands can run before the
// caller continues.
void MainToolHost::ProcessPendingMessages() {
    QCoreApplication::processEvents();
}

void MainToolHost::WarnBeep() {
    boxes_.WarnBeep();
}

std::vector<common::SourceItemRow> MainToolHost::SourceRows() const {
    return lists_.SourceRows();
}

std::vector<common::DestinationRow> MainToolHost::DestinationRows() const {
    return lists_.DestinationRows();
}

void MainToolHost::SetSourceRows(const std::vector<common::SourceItemRow>& rows) {
    lists_.SetSourceRows(rows);
}

void MainToolHost::SetDestinationRows(const std::vector<common::DestinationRow>& rows) {
    lists_.SetDestinationRows(rows);
}

void MainToolHost::AddSourceItem(const QString& path) {
    lists_.AddSourceItem(path);
}

void MainToolHost::MarkListsModified() {
    lists_.MarkListsModified();
}

void MainToolHost::UpdateRunActions() {
    lists_.UpdateRunActions();
}

// Returns a reference into the lists' own key, so a tool that writes through it changes the
// window's sort key directly.
int& MainToolHost::SourceSortKey() {
    return lists_.SourceSortKey();
}

QString MainToolHost::GenerationFolder() const {
    return lists_.GenerationFolder();
}

QFile* MainToolHost::ClipHistoryFile() {
    return flags_.ClipHistoryFile();
}

void MainToolHost::SetOptionsChanged() {
    flags_.SetOptionsChanged();
}

}  // namespace hx::mainwin::commands
