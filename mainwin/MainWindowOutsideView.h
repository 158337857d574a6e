#pragma once

#include "mainwin/commands/OutsideView.h"
#include "mainwin/commands/ToolCommands.h"

namespace hx::mainwin {

class TFrmMain;

// The outside and tool commands' view of the main window. Its boxes are the pattern
// commands' ones (`MainWindowCommandView`).
class MainWindowOutsideView : public commands::OutsideView {
public:
    explicit MainWindowOutsideView(TFrmMain& window) : w_(window) {}

    QWidget* Owner() override;
    uishared::DialogService& Dialogs() override;
    void WarnBeep() override;
    std::optional<QString> BrowseFolder(const QString& caption,
                                        const std::optional<QString>& start) override;

    std::optional<common::SourceItemRow> SelectedSourceRow() const override;
    std::optional<common::DestinationRow> SelectedDestinationRow() const override;

    bool OpenUrl(const QUrl& url) override;
    void SearchIn(const QString& folder) override;
    void ShowProperties(const QString& path) override;

    common::SettingsStore& Store() override;
    QString DataFolder() const override;
    QString ProgramFilesFolder() const override;
    uishared::HelpService& Help() override;

    std::vector<common::SourceItemRow> SourceRows() const override;
    std::vector<common::DestinationRow> DestinationRows() const override;
    void SetSourceRows(const std::vector<common::SourceItemRow>& rows) override;
    void SetDestinationRows(const std::vector<common::DestinationRow>& rows) override;
    void AddSourceItem(const QString& path) override;
    void MarkListsModified() override;
    void UpdateRunActions() override;
    int& SourceSortKey() override;
    QString GenerationFolder() const override;

    bool CancelRequested() const override;
    void SetCancelRequested(bool on) override;
    QFile* ClipHistoryFile() override;
    bool OptionsChanged() const override;
    void SetOptionsChanged() override;

    const uishared::ToolWindows& Tools() const override;
    QPoint Position() const override;
    void MinimizeForTool() override;
    void RestoreAfterTool() override;
    void ApplyChangedOptions() override;
    void ShowDestinationFreeSpace() override;

    void SetCloseWithoutAsking(bool on) override;
    void Close() override;

private:
    TFrmMain& w_;
};

// The window's tool and outside-program commands with the adapter they reach it through. Made
// with the window, whose actions it connects to them; lives as long as the window.
struct WindowToolCommands {
    explicit WindowToolCommands(TFrmMain& window);

    MainWindowOutsideView view;
    commands::ToolCommands tools;
};

// Connects the window's tool and outside-program actions to the commands.
void ConnectToolCommands(TFrmMain& window, commands::ToolCommands& tools);

// Opens the URL through the window's services (the desktop's opener when they give none; a
// box says so when it cannot be started).
bool OpenWithDesktop(TFrmMain& window, const QUrl& url);

}  // namespace hx::mainwin
