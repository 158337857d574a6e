#pragma once

#include "uishared/ToolHost.h"

namespace hx::mainwin {
class TFrmMain;
}

namespace hx::mainwin::commands {

// The tools' interface over the main window.
class MainToolHost : public uishared::ToolHost {
public:
    explicit MainToolHost(TFrmMain& window) : w_(window) {}

    QWidget* Window() override;
    uishared::DialogService& Dialogs() override;
    uishared::HelpService& Help() override;
    common::SettingsStore& Store() override;
    QString DataFolder() const override;
    bool OpenUrl(const QUrl& url) override;
    void ShowProperties(const QString& path) override;
    bool CancelRequested() const override;
    void SetCancelRequested(bool on) override;
    void ProcessPendingMessages() override;
    void WarnBeep() override;
    std::vector<common::SourceItemRow> SourceRows() const override;
    std::vector<common::DestinationRow> DestinationRows() const override;
    void SetSourceRows(const std::vector<common::SourceItemRow>& rows) override;
    void SetDestinationRows(const std::vector<common::DestinationRow>& rows) override;
    void AddSourceItem(const QString& path) override;
    void MarkListsModified() override;
    void UpdateRunActions() override;
    int& SourceSortKey() override;
    QString GenerationFolder() const override;
    QFile* ClipHistoryFile() override;
    void SetOptionsChanged() override;

private:
    TFrmMain& w_;
};

// Opens the URL through the window's services (the desktop's opener when they give none; a
// box says so when it cannot be started).
bool OpenWithDesktop(TFrmMain& window, const QUrl& url);
// The properties of the path in the desktop's file manager, through the window's services.
void ShowPropertiesOf(const TFrmMain& window, const QString& path);

}  // namespace hx::mainwin::commands
