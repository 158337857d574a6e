#pragma once

#include <QDialog>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

class QMenu;
class QTreeWidgetItem;

namespace Ui {
class TFrmDel;
}

namespace hx::uishared {
class ToolHost;
}

namespace hx::tools {
struct UnneededSearch;

// The unneeded-file deletion tool: reads a pattern that keeps the source folder tree, lists
// the destination files whose source is gone, and deletes the checked ones into the trash or
// directly. The main window runs it modally and releases it.
class TFrmDel : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDel(uishared::ToolHost& host, QWidget* parent = nullptr);
    ~TFrmDel() override;
    // The tool's window over the main window, for the main window's tool command.
    static std::unique_ptr<QDialog> Make(uishared::ToolHost& host);

    Ui::TFrmDel& ui() { return *ui_; }
    bool Busy() const { return busy_; }
    // The clock of the deletion log's header.
    void SetClock(std::function<std::time_t()> now) { now_ = std::move(now); }
    // The path bytes of a list row.
    static std::string RowPath(const QTreeWidgetItem& item);

    // Closing (close box, Esc, the close button) while work runs cancels it and closes once
    // it has unwound.
    void done(int result) override;

    void TBPatOpenClick();
    void TBDelFileClick();
    void TBDelOptionClick();

private:
    void Search(const std::string& patternFile);
    void ShowFound(const UnneededSearch& search);
    void OpenSelectedFolder();
    void SetBusy(bool busy);
    void ReadToolBarPlace();
    void SaveWindowValues();

    uishared::ToolHost& host_;
    std::unique_ptr<Ui::TFrmDel> ui_;
    QMenu* PopupMenu1;
    std::function<std::time_t()> now_;
    std::string searchedRoot_;  // the destination root the listed files were found in
    bool busy_ = false;
    bool closeWanted_ = false;
};

}  // namespace hx::tools
