#pragma once

#include "mainwin/commands/CommandView.h"

class QObject;

namespace hx::mainwin {

class TFrmMain;
namespace commands {
struct PatternEditing;
}

// The pattern commands' view of the main window: its boxes, its lists and its change marks.
class MainWindowCommandView : public commands::WindowBoxes,
                              public commands::PatternListView,
                              public commands::PatternMarks {
public:
    explicit MainWindowCommandView(TFrmMain& window) : w_(window) {}

    QWidget* Owner() override;
    uishared::DialogService& Dialogs() override;
    void WarnBeep() override;
    std::optional<QString> BrowseFolder(const QString& caption, bool fromStart) override;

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

private:
    TFrmMain& w_;
};

// Connects the window's controls to the list commands: the source list's delete, empty and
// column commands and the exclusion list's buttons, and the check marks of both lists.
void ConnectListCommands(TFrmMain& window, commands::PatternEditing& editing);

}  // namespace hx::mainwin
