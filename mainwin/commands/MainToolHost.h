/*
 * Declares the ToolHost implementation over the main window. Its calls are spread over the five
 * forward-declared interfaces, which it holds by reference without owning them.
 */
#pragma once

#include "uishared/ToolHost.h"

namespace hx::mainwin::commands {

class DesktopOpening;
class OutsideView;
class ProgramFiles;
class ToolFlags;
class WindowBoxes;

// The tools' interface over the main window, reached through the window's small interfaces.
class MainToolHost : public uishared::ToolHost {
public:
    // Each part may come from a different object. Only references are kept, so all of them must
    // stay alive as long as the host.
    MainToolHost(WindowBoxes& boxes, DesktopOpening& desktop, ProgramFiles& program,
                 uishared::ToolLists& lists, ToolFlags& flags)
        : boxes_(boxes), desktop_(desktop), program_(program), lists_(lists), flags_(flags) {}
    // The usual form, with all five parts taken from the window's one adapter.
    explicit MainToolHost(OutsideView& view);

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
    // Window, dialogs and the warning beep go to boxes_. Help, store and data folder go to
    // program_, and the URL and properties calls to desktop_. Rows, sort key and run actions go to
    // lists_; cancel, the clipboard file and the options flag go to flags_.
    WindowBoxes& boxes_;
    DesktopOpening& desktop_;
    ProgramFiles& program_;
    uishared::ToolLists& lists_;
    ToolFlags& flags_;
};

}  // namespace hx::mainwin::commands
