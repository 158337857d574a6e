/*
 * Deletes, clears and sorts the source list's rows. Each change marks the lists modified, because
 * the saved pattern follows the list.
 */
#include "mainwin/commands/SourceListCommands.h"

#include <QString>

#include "mainwin/commands/CommandView.h"
#include "mainwin/commands/ConfirmDeletion.h"
#include "mainwin/pattern/SourceSort.h"

namespace hx::mainwin::commands {

void SourceListCommands::DeleteSelected() {
    const int index = list_.SelectedSource();
    // -1 means no row is selected, and nothing changes then.
    if (index < 0) return;
    list_.RemoveSource(index);
    marks_.MarkListsModified();
}

void SourceListCommands::Empty() {
    if (!ConfirmDeletion(
            boxes_, QStringLiteral("バックアップリストが全クリアされます。よろしいですか？"))) {
        return;
    }
    list_.ClearSources();
    marks_.MarkListsModified();
}

void SourceListCommands::ColumnClicked(int column) {
    // The new key comes from the previous key and the clicked column. The generation explorer
    // shares the key through SortKey().
    sortKey_ = NextSortKey(sortKey_, column);
    list_.SortSources(sortKey_);
    // The saved order of the sources is the list's order.
    marks_.MarkListsModified();
}

}  // namespace hx::mainwin::commands
