#pragma once

namespace hx::mainwin::commands {

class PatternListView;
class PatternMarks;
class WindowBoxes;

// Edits of the source list `ListView_main` made without the item editor: deleting rows and
// sorting them by a column. Lives as long as the window.
class SourceListCommands {
public:
    SourceListCommands(PatternListView& list, PatternMarks& marks, WindowBoxes& boxes)
        : list_(list), marks_(marks), boxes_(boxes) {}

    void DeleteSelected();           // `Action_item_del`
    void Empty();                    // `Action_item_alldel`
    void ColumnClicked(int column);  // a click on a column header of `ListView_main`
    // `SourceSortKey`, the one sort key of the program: the generation explorer's column
    // clicks turn it as well, so each list toggles against what the other left.
    int& SortKey() { return sortKey_; }
    int SortKey() const { return sortKey_; }

private:
    PatternListView& list_;
    PatternMarks& marks_;
    WindowBoxes& boxes_;
    int sortKey_ = 0;
};

}  // namespace hx::mainwin::commands
