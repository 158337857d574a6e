#include "mainwin/commands/SourceRowCommands.h"

#include <QAction>
#include <QMouseEvent>
#include <QTreeWidget>

#include "mainwin/PatternLists.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/itemedit/TFrmItemEdit.h"
#include "ui_TFrmMain.h"
#include "uishared/PathText.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::commands {

namespace {

constexpr QPoint kEditorOffset(50, 110);

// Triggers `action` at each double click in the list, on a row or on the empty part below
// the rows, so the destination can be chosen from an empty list too.
class DoubleClickAnywhere : public QObject {
public:
    DoubleClickAnywhere(QTreeWidget& list, QAction& action) : QObject(&list), action_(action) {
        list.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            action_.trigger();
        }
        return false;
    }

private:
    QAction& action_;
};

int SelectedIndex(const QTreeWidget& list) {
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.indexOfTopLevelItem(selected.front());
}

}  // namespace

SourceRowCommands::SourceRowCommands(TFrmMain& window) : w_(window) {
    Ui::TFrmMain& ui = w_.ui();
    auto on = [this](QAction* action, auto handler) {
        QObject::connect(action, &QAction::triggered, &w_, handler);
    };
    on(ui.Action_BItem_Add, [this] { AddSource(); });
    on(ui.Action_BItem_Update, [this] { EditSource(); });
    on(ui.Action_AItem_Add, [this] { ChooseDestination(); });
    on(ui.Action_Item_Up, [this] { MoveSource(-1); });
    on(ui.Action_Item_Down, [this] { MoveSource(+1); });
    QObject::connect(ui.ListView_main, &QTreeWidget::itemDoubleClicked, &w_,
                     [action = ui.Action_BItem_Update] { action->trigger(); });
    new DoubleClickAnywhere(*ui.ListView_sub, *ui.Action_AItem_Add);
}

void SourceRowCommands::OpenEditor(const QString& caption) {
    engine::BaseRecords& records = w_.Records();
    TFrmItemEdit editor(
        &w_, records,
        {w_.Services().dialogs, w_.Help(), w_.Services().store, [this] { w_.WarnBeep(); }});
    editor.setWindowTitle(caption);
    editor.move(w_.pos() + kEditorOffset);
    w_.Services().dialogs.RunModal(editor);
    // A dialog that never ran, or ended without a confirmed OK, applies nothing.
    if (editor.Outcome() != 99) records.FileItem.editorState = 0;
}

void SourceRowCommands::AddSource() {
    engine::BaseRecords& records = w_.Records();
    engine::ResetItemRecords(records);
    records.FileItem.editorState = 1;
    OpenEditor(SourceEditorCaption());
    if (records.FileItem.editorState != 1) return;
    common::SourceItemRow row;
    row.path = records.FileItem.path;
    row.SrcNetLogin = records.FileItem.logIn;
    row.SrcNetDisconnect = records.FileItem.logOff;
    row.SrcNetUser = records.FileItem.userName;
    row.SrcNetPassword = records.FileItem.password;
    row.cryptOn = records.CryptItem.on;
    row.cryptMode = records.CryptItem.mode;
    row.primaryKey = records.CryptItem.key;
    w_.AddSourceItemWith(row);
}

void SourceRowCommands::EditSource() {
    engine::BaseRecords& records = w_.Records();
    engine::ResetItemRecords(records);
    QTreeWidget& list = *w_.ui().ListView_main;
    const int index = SelectedIndex(list);
    if (index < 0) return;
    const common::SourceItemRow row = ReadSourceRows(list)[static_cast<std::size_t>(index)];
    records.FileItem = {row.path,       row.SrcNetLogin,    row.SrcNetDisconnect,
                        row.SrcNetUser, row.SrcNetPassword, 2};
    records.CryptItem = {row.cryptOn, row.cryptMode, row.primaryKey};
    OpenEditor(SourceEditorCaption());
    if (records.FileItem.editorState != 2) return;
    common::SourceItemRow edited = row;
    edited.path = records.FileItem.path;
    edited.SrcNetLogin = records.FileItem.logIn;
    edited.SrcNetDisconnect = records.FileItem.logOff;
    edited.SrcNetUser = records.FileItem.userName;
    edited.SrcNetPassword = records.FileItem.password;
    edited.cryptOn = records.CryptItem.on;
    edited.cryptMode = records.CryptItem.mode;
    edited.primaryKey = records.CryptItem.key;
    // Made afresh, so the size, type, date, attribute columns and icon are the new path's.
    ReplaceSourceRow(list, index, edited);
    w_.MarkListsModified();
}

void SourceRowCommands::ChooseDestination() {
    engine::BaseRecords& records = w_.Records();
    engine::ResetItemRecords(records);
    records.FileItem.editorState = 3;
    const std::vector<common::DestinationRow> rows = ReadDestinationRows(*w_.ui().ListView_sub);
    if (!rows.empty()) {
        const common::DestinationRow& first = rows.front();
        records.FileItem = {first.path,        first.DestNetLogin,    first.DestNetDisconnect,
                            first.DestNetUser, first.DestNetPassword, 4};
        records.LogonItem = {common::TrueFalseText(first.DestNetLogin),
                             common::TrueFalseText(first.DestNetDisconnect), first.DestNetUser,
                             first.DestNetPassword};
    }
    OpenEditor(DestinationEditorCaption());
    const engine::TFileItem& item = records.FileItem;
    if (item.editorState != 3 && item.editorState != 4) return;
    common::DestinationRow row{item.path, item.logIn, item.logOff, item.userName, item.password};
    ShowDestinationRows(*w_.ui().ListView_sub, {row});
    records.LogonItem = {common::TrueFalseText(row.DestNetLogin),
                         common::TrueFalseText(row.DestNetDisconnect), row.DestNetUser,
                         row.DestNetPassword};
    w_.ShowDestinationFreeSpace();
    w_.MarkListsModified();
    w_.UpdateRunActions();
}

void SourceRowCommands::MoveSource(int step) {
    QTreeWidget& list = *w_.ui().ListView_main;
    // A new order is a change of the pattern: without the mark it would be lost at closing.
    if (MoveSourceRow(list, SelectedIndex(list), step)) w_.MarkListsModified();
}

}  // namespace hx::mainwin::commands
