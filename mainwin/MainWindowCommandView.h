#pragma once

#include "mainwin/commands/CommandView.h"

class QLineEdit;
class QObject;

namespace hx::mainwin {

class TFrmMain;
namespace commands {
class HistoryMenu;
class PatternFileCommands;
class PatternPageCommands;
class SourceRowCommands;
struct PatternEditing;
struct PatternEditingViews;
}  // namespace commands

// The pattern commands' view of the main window: its boxes, its lists, pages and menus, and
// its change marks.
class MainWindowCommandView : public commands::WindowBoxes,
                              public commands::PatternListView,
                              public commands::PatternMarks,
                              public commands::PatternPageFields,
                              public commands::SourceRowView,
                              public commands::HistoryMenuView,
                              public commands::ShownPatternFile {
public:
    explicit MainWindowCommandView(TFrmMain& window) : w_(window) {}

    // This view as each of them.
    commands::PatternEditingViews Views();

    QWidget* Owner() override;
    uishared::DialogService& Dialogs() override;
    void WarnBeep() override;
    std::optional<QString> BrowseFolder(const QString& caption,
                                        const std::optional<QString>& start) override;

    int SelectedSource() const override;
    void RemoveSource(int index) override;
    void ClearSources() override;
    void SortSources(int key) override;
    bool HasExclusion(const QString& path) const override;
    void AppendExclusion(const QString& path) override;
    bool RemoveSelectedExclusion() override;
    void ClearExclusions() override;

    void MarkListsModified() override;
    void MarkOptionsModified() override;

    QString FieldText(commands::PageField field) const override;
    void SetFieldText(commands::PageField field, const QString& text) override;

    int RunItemEditor(const QString& caption) override;
    void AddSource(const common::SourceItemRow& row) override;
    void ReplaceSource(int index, const common::SourceItemRow& row) override;
    bool MoveSource(int index, int step) override;
    void ShowDestination(const common::DestinationRow& row) override;
    void ShowDestinationFreeSpace() override;
    void UpdateRunActions() override;

    void ShowHistoryEntry(int n, const QString& caption, bool visible) override;
    void HideHistoryEntries() override;

    SaveOfferResult OfferToSave() override;
    bool LoadPattern(const QString& path) override;
    void ShowOptions(const common::PatternOptionValues& options) override;
    void ShowPatternTitle(const QString& path) override;
    void ShowPatternPage() override;
    common::PatternChangeTracker Changes() const override;
    void RestoreChanges(const common::PatternChangeTracker& changes) override;
    void MarkPatternSaved() override;

private:
    QLineEdit& Field(commands::PageField field) const;

    TFrmMain& w_;
};

// Connects the window's controls to the list commands: the source list's delete, empty and
// column commands and the exclusion list's buttons, and the check marks of both lists.
void ConnectListCommands(TFrmMain& window, commands::PatternEditing& editing);
// The recent-pattern commands and the command that clears them.
void ConnectHistoryMenu(TFrmMain& window, commands::HistoryMenu& history);
// The new, open, save and save-as commands.
void ConnectPatternFileCommands(TFrmMain& window, commands::PatternFileCommands& files);
// The option page: the enabling of dependent options, the date, the size field, the folder
// choosers and the volume label button.
void ConnectPatternPageCommands(TFrmMain& window, commands::PatternPageCommands& page);
// The item editor's commands, the moves of a source row and the lists' double clicks.
void ConnectSourceRowCommands(TFrmMain& window, commands::SourceRowCommands& rows);
// All of the above, in that order.
void ConnectPatternEditing(TFrmMain& window, commands::PatternEditing& editing);

}  // namespace hx::mainwin
