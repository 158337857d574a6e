#pragma once

#include <QString>
#include <functional>

#include "mainwin/commands/CommandView.h"
#include "mainwin/pattern/PatternHistory.h"

namespace hx::mainwin::commands {

// The recent-pattern commands `Action_level1` to `Action_level5` over the stored history, and
// the command that clears it. Lives as long as the window.
class HistoryMenu {
public:
    // `openPattern` opens the pattern file at a path as the shown pattern (asking first to
    // save a changed one); false when it did not replace the shown pattern.
    HistoryMenu(const PatternContext& context, HistoryMenuView& menu, WindowBoxes& boxes,
                std::function<bool(const QString&)> openPattern)
        : context_(context), menu_(menu), boxes_(boxes), openPattern_(std::move(openPattern)) {}

    void Refresh();     // reads the store, then sets the commands' captions and visibility
    void AddCurrent();  // the shown pattern's file goes to the front
    void Add(const QString& path);  // the file at `path` goes to the front
    void OpenEntry(int n);          // `Action_level1` to `Action_level5`: n from 1 to 5
    void Clear();                   // `Action_pat_clear`: the history emptied
    const HistoryList& Entries() const { return entries_; }  // `PatternHistory`

private:
    void Write(const HistoryList& list);

    PatternContext context_;
    HistoryMenuView& menu_;
    WindowBoxes& boxes_;
    std::function<bool(const QString&)> openPattern_;
    HistoryList entries_;
};

}  // namespace hx::mainwin::commands
