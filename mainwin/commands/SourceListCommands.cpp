#include "mainwin/commands/SourceListCommands.h"

#include <QAction>
#include <QHeaderView>
#include <QTreeWidget>

#include "mainwin/TFrmMain.h"
#include "mainwin/commands/ConfirmDeletion.h"
#include "mainwin/pattern/CheckedRowLook.h"
#include "mainwin/pattern/SourceSort.h"
#include "ui_TFrmMain.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::commands {

SourceListCommands::SourceListCommands(TFrmMain& window) : w_(window) {
    Ui::TFrmMain& ui = w_.ui();
    QTreeWidget& list = *ui.ListView_main;
    list.setItemDelegate(new CheckedRowDelegate(&list));
    list.header()->setSectionsClickable(true);
    QObject::connect(ui.Action_item_del, &QAction::triggered, &w_, [this] { DeleteSelected(); });
    QObject::connect(ui.Action_item_alldel, &QAction::triggered, &w_, [this] { Empty(); });
    QObject::connect(list.header(), &QHeaderView::sectionClicked, &w_,
                     [this](int column) { ColumnClicked(column); });
    // A click, or a check mark changed from the keyboard: only a changed mark counts.
    QObject::connect(&list, &QTreeWidget::itemClicked, &w_,
                     [this] { w_.CheckMarksClicked(false); });
    QObject::connect(&list, &QTreeWidget::itemChanged, &w_,
                     [this] { w_.CheckMarksClicked(false); });
}

void SourceListCommands::DeleteSelected() {
    const QList<QTreeWidgetItem*> selected = w_.ui().ListView_main->selectedItems();
    if (selected.isEmpty()) return;
    delete selected.front();
    w_.MarkListsModified();
}

void SourceListCommands::Empty() {
    if (!ConfirmDeletion(
            w_, QStringLiteral("バックアップリストが全クリアされます。よろしいですか？"))) {
        return;
    }
    w_.ui().ListView_main->clear();
    w_.MarkListsModified();
}

void SourceListCommands::ColumnClicked(int column) {
    sortKey_ = NextSortKey(sortKey_, column);
    SortSourceRows(*w_.ui().ListView_main, sortKey_);
    // The saved order of the sources is the list's order.
    w_.MarkListsModified();
}

}  // namespace hx::mainwin::commands
