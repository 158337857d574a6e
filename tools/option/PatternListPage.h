#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "common/pattern/PatternListFile.h"

class QTreeWidget;
class QWidget;

namespace hx::uishared {
class DialogService;
}

// One pattern list of the options dialog: shown in its list view, edited there, and written
// back only on the dialog's OK.
namespace hx::tools::option {

class PatternListPage : public QObject {
public:
    // `addsMany`: the add command takes every chosen file, else only the first. `owner` is the
    // dialog, over which boxes and choosers open.
    PatternListPage(QTreeWidget& view, QWidget& owner, uishared::DialogService& dialogs,
                    std::function<void()> beep, bool addsMany);

    // Reads the file, creating it empty when it is missing. A file that exists but cannot be
    // read is reported and the page is locked, so that OK leaves the file as it is.
    void Load(const std::string& path);
    // Whether OK may rewrite the file: it was read.
    bool Writable() const { return writable_; }
    common::PatternList Entries() const;

    void Add();
    void Remove();    // the selected entry, without a question
    void Clear();     // after a question
    void MoveUp();    // the selected entry
    void MoveDown();  // the selected entry

private:
    void Show(const common::PatternList& entries, int selected);
    // Blue for a compressed or missing file, silver struck out for a disabled entry.
    void Paint();
    void UpdateCaption();

    QTreeWidget& view_;
    QWidget& owner_;
    uishared::DialogService& dialogs_;
    std::function<void()> beep_;
    bool addsMany_;
    bool writable_ = false;
};

}  // namespace hx::tools::option
