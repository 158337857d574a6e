#include "mainwin/commands/MainToolHost.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>

#include "mainwin/PatternLists.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/commands/PatternEditing.h"
#include "platform/FileManager.h"
#include "ui_TFrmMain.h"
#include "uishared/PathText.h"
#include "uishared/dialogs/DesktopOpen.h"

namespace hx::mainwin::commands {

bool OpenWithDesktop(TFrmMain& window, const QUrl& url) {
    if (window.Services().openUrl) return window.Services().openUrl(url);
    return uishared::OpenWithDesktop(window.Services().dialogs, &window, url);
}

void ShowPropertiesOf(const TFrmMain& window, const QString& path) {
    if (window.Services().showProperties) {
        window.Services().showProperties(path);
    } else {
        platform::ShowItemProperties(uishared::PathBytes(path));
    }
}

QWidget* MainToolHost::Window() {
    return &w_;
}

uishared::DialogService& MainToolHost::Dialogs() {
    return w_.Services().dialogs;
}

uishared::HelpService& MainToolHost::Help() {
    return w_.Help();
}

common::SettingsStore& MainToolHost::Store() {
    return w_.Services().store;
}

QString MainToolHost::DataFolder() const {
    return w_.Services().programFolder;
}

bool MainToolHost::OpenUrl(const QUrl& url) {
    return OpenWithDesktop(w_, url);
}

void MainToolHost::ShowProperties(const QString& path) {
    ShowPropertiesOf(w_, path);
}

bool MainToolHost::CancelRequested() const {
    return w_.Host().Run().CancelRequested;
}

void MainToolHost::SetCancelRequested(bool on) {
    w_.Host().Run().CancelRequested = on;
}

void MainToolHost::ProcessPendingMessages() {
    QCoreApplication::processEvents();
}

void MainToolHost::WarnBeep() {
    w_.WarnBeep();
}

std::vector<common::SourceItemRow> MainToolHost::SourceRows() const {
    return ReadSourceRows(*w_.ui().ListView_main);
}

std::vector<common::DestinationRow> MainToolHost::DestinationRows() const {
    return ReadDestinationRows(*w_.ui().ListView_sub);
}

void MainToolHost::SetSourceRows(const std::vector<common::SourceItemRow>& rows) {
    ShowSourceRows(*w_.ui().ListView_main, rows);
}

void MainToolHost::SetDestinationRows(const std::vector<common::DestinationRow>& rows) {
    ShowDestinationRows(*w_.ui().ListView_sub, rows);
}

void MainToolHost::AddSourceItem(const QString& path) {
    w_.AddSourceItem(path);
}

void MainToolHost::MarkListsModified() {
    w_.MarkListsModified();
}

void MainToolHost::UpdateRunActions() {
    w_.UpdateRunActions();
}

int& MainToolHost::SourceSortKey() {
    return w_.PatternEditing().sources.SortKey();
}

QString MainToolHost::GenerationFolder() const {
    return w_.ui().EdtSedFolder->text();
}

QFile* MainToolHost::ClipHistoryFile() {
    return w_.State().ClipHistoryOpen ? w_.ClipHistoryFile() : nullptr;
}

void MainToolHost::SetOptionsChanged() {
    w_.Flags().OptionsChanged = true;
}

}  // namespace hx::mainwin::commands
