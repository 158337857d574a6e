#pragma once

namespace hx::mainwin {
class TFrmMain;
}

namespace hx::mainwin::commands {

// Edits of the source list `ListView_main` made without the item editor: deleting rows,
// sorting them by a column, and its check marks. Lives as long as the window.
class SourceListCommands {
public:
    explicit SourceListCommands(TFrmMain& window);

    void DeleteSelected();           // `Action_item_del`
    void Empty();                    // `Action_item_alldel`
    void ColumnClicked(int column);  // a click on a column header of `ListView_main`
    // `SourceSortKey`, the one sort key of the program: the generation explorer's column
    // clicks turn it as well, so each list toggles against what the other left.
    int& SortKey() { return sortKey_; }
    int SortKey() const { return sortKey_; }

private:
    TFrmMain& w_;
    int sortKey_ = 0;
};

}  // namespace hx::mainwin::commands
