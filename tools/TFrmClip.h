#pragma once

#include <QDialog>
#include <ctime>
#include <functional>
#include <memory>

#include "tools/ClipHistory.h"

class QClipboard;
class QMenu;

namespace Ui {
class TFrmClip;
}

namespace hx::uishared {
class ToolHost;
}

namespace hx::tools {

// The clipboard history window: made hidden at the program's start, it follows the clipboard
// for the program's whole life when that was switched on, and is shown modally on demand.
class TFrmClip : public QDialog {
    Q_OBJECT
public:
    using Clock = std::function<std::time_t()>;
    // `clipboard` null: nothing is followed (as with the setting off).
    TFrmClip(uishared::ToolHost& host, QClipboard* clipboard, Clock now = {});
    ~TFrmClip() override;

    Ui::TFrmClip& ui() { return *ui_; }
    const ClipHistory& History() const { return history_; }
    // Sorts the clipboard's present content, as a change of it does.
    void ClipboardChanged();
    void AddSelectedFolderToSources();
    void OpenSelectedAddress();

    void done(int result) override;

private:
    void ShowHistory();
    void ShowMenu(QMenu& menu, QWidget& view, const QPoint& at);

    uishared::ToolHost& host_;
    QClipboard* clipboard_ = nullptr;
    Clock now_;
    std::unique_ptr<Ui::TFrmClip> ui_;
    ClipHistory history_;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
};

}  // namespace hx::tools
