#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "tools/sedtool/GenerationActions.h"
#include "tools/sedtool/GenerationEntries.h"

class QMenu;
class QTreeWidgetItem;

namespace Ui {
class TFrmSedTool;
}

namespace hx::uishared {
class ToolHost;
}

namespace hx::tools {

// The generation explorer: searches a folder for generation files and lists the newest one
// of each base file, or all the others, to restore or delete them. The main window runs it
// modally and releases it.
class TFrmSedTool : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSedTool(uishared::ToolHost& host, QWidget* parent = nullptr);
    ~TFrmSedTool() override;
    // The tool's window over the main window, for the main window's tool command.
    static std::unique_ptr<QDialog> Make(uishared::ToolHost& host);

    Ui::TFrmSedTool& ui() { return *ui_; }
    const std::vector<std::string>& Latest() const { return latest_; }
    const std::vector<std::string>& Older() const { return older_; }
    // The shown rows in list order.
    const std::vector<GenerationEntry>& Shown() const { return shown_; }
    int SortKey() const;
    bool Busy() const { return busy_; }

    // Closing (close box, Esc) while a search runs cancels it and closes once it has unwound.
    void done(int result) override;

private:
    void ResetView();
    void ChooseFolderAndSearch();
    void Search(const std::string& folder);
    void ShowGenerationList();
    void FillList();
    void SortByColumn(int column);
    void ShowSelectedLocation();
    const GenerationEntry* Selected() const;
    int SelectedIndex() const;
    void RemoveShown(int index);
    void Restore(RestoreMode mode);
    void DeleteSelected();
    void DeleteAll();
    void OpenFolder();
    void ShowProperties();
    void ReportFailure(const QString& what, const std::vector<std::pair<std::string, int>>& failed);
    void SetBusy(bool busy);
    void ReadColumnWidths();
    void SaveWindowValues();
    void ShowStatus();

    uishared::ToolHost& host_;
    std::unique_ptr<Ui::TFrmSedTool> ui_;
    QMenu* PMenu1;
    QMenu* PMenu2;
    QMenu* PMenu3;
    std::vector<std::string> latest_, older_;
    std::vector<GenerationEntry> shown_;
    // The column widths read at the start: a fitted column is never narrower.
    std::vector<int> storedWidths_;
    QString browseFolder_;
    bool busy_ = false;
    bool closeWanted_ = false;
};

}  // namespace hx::tools
