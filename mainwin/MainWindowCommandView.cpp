#include "mainwin/MainWindowCommandView.h"

#include <QAction>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "mainwin/OptionChangeCheck.h"
#include "mainwin/OptionControls.h"
#include "mainwin/PatternLists.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/commands/PatternEditing.h"
#include "mainwin/itemedit/TFrmItemEdit.h"
#include "mainwin/pattern/CheckedRowLook.h"
#include "mainwin/pattern/PatternPageRules.h"
#include "mainwin/pattern/SourceSort.h"
#include "ui_TFrmMain.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::mainwin {

namespace {

constexpr QPoint kEditorOffset(50, 110);

QTreeWidgetItem* FirstSelected(const QTreeWidget& list) {
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

std::array<QAction*, kHistorySize> LevelActions(Ui::TFrmMain& ui) {
    return {ui.Action_level1, ui.Action_level2, ui.Action_level3, ui.Action_level4,
            ui.Action_level5};
}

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

// Tells the page commands when the focus leaves the size field for another control of the
// window; a box or another window taking the focus is no leaving. Ends with the commands.
class SizeFieldLeaving : public QObject {
public:
    SizeFieldLeaving(QLineEdit& field, commands::PatternPageCommands& page)
        : QObject(&page), field_(field), page_(page) {
        field.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &field_ && event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                page_.SizeLeft();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit& field_;
    commands::PatternPageCommands& page_;
};

}  // namespace

commands::PatternEditingViews MainWindowCommandView::Views() {
    return {*this, *this, *this, *this, *this, *this, *this};
}

QWidget* MainWindowCommandView::Owner() {
    return &w_;
}

uishared::DialogService& MainWindowCommandView::Dialogs() {
    return w_.Services().dialogs;
}

void MainWindowCommandView::WarnBeep() {
    w_.WarnBeep();
}

std::optional<QString> MainWindowCommandView::BrowseFolder(const QString& caption, bool fromStart) {
    uishared::TSHBrowseForFolderEx& browse = w_.SHBrowseForFolder();
    browse.Caption = caption;
    if (fromStart) browse.SelectFolderName.clear();
    if (!browse.Execute()) return std::nullopt;
    return w_.BrowsedFolder;
}

int MainWindowCommandView::SelectedSource() const {
    const QTreeWidget& list = *w_.ui().ListView_main;
    QTreeWidgetItem* item = FirstSelected(list);
    return item ? list.indexOfTopLevelItem(item) : -1;
}

void MainWindowCommandView::RemoveSource(int index) {
    delete w_.ui().ListView_main->topLevelItem(index);
}

void MainWindowCommandView::ClearSources() {
    w_.ui().ListView_main->clear();
}

void MainWindowCommandView::SortSources(int key) {
    SortSourceRows(*w_.ui().ListView_main, key);
}

bool MainWindowCommandView::HasExclusion(const QString& path) const {
    return !w_.ui().Lvexc->findItems(path, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty();
}

void MainWindowCommandView::AppendExclusion(const QString& path) {
    AppendExclusionRow(*w_.ui().Lvexc, path, true);
}

bool MainWindowCommandView::RemoveSelectedExclusion() {
    QTreeWidgetItem* item = FirstSelected(*w_.ui().Lvexc);
    delete item;
    return item != nullptr;
}

void MainWindowCommandView::ClearExclusions() {
    w_.ui().Lvexc->clear();
}

void MainWindowCommandView::MarkListsModified() {
    w_.MarkListsModified();
}

void MainWindowCommandView::MarkOptionsModified() {
    w_.MarkOptionsModified();
}

QLineEdit& MainWindowCommandView::Field(commands::PageField field) const {
    Ui::TFrmMain& ui = w_.ui();
    switch (field) {
        case commands::PageField::Size:
            return *ui.Edt_jyogai_size;
        case commands::PageField::GenerationFolder:
            return *ui.EdtSedFolder;
        case commands::PageField::DeletedFilesFolder:
            return *ui.Edit_del_dir;
        case commands::PageField::VolumeLabel:
            break;
    }
    return *ui.Edit_volname;
}

QString MainWindowCommandView::FieldText(commands::PageField field) const {
    return Field(field).text();
}

void MainWindowCommandView::SetFieldText(commands::PageField field, const QString& text) {
    Field(field).setText(text);
}

int MainWindowCommandView::RunItemEditor(const QString& caption) {
    TFrmMain* w = &w_;
    TFrmItemEdit editor(
        &w_, w_.Records(),
        {w_.Services().dialogs, w_.Help(), w_.Services().store, [w] { w->WarnBeep(); }});
    editor.setWindowTitle(caption);
    editor.move(w_.pos() + kEditorOffset);
    w_.Services().dialogs.RunModal(editor);
    return editor.Outcome();
}

void MainWindowCommandView::AddSource(const common::SourceItemRow& row) {
    w_.AddSourceItemWith(row);
}

void MainWindowCommandView::ReplaceSource(int index, const common::SourceItemRow& row) {
    ReplaceSourceRow(*w_.ui().ListView_main, index, row);
}

bool MainWindowCommandView::MoveSource(int index, int step) {
    return MoveSourceRow(*w_.ui().ListView_main, index, step);
}

void MainWindowCommandView::ShowDestination(const common::DestinationRow& row) {
    ShowDestinationRows(*w_.ui().ListView_sub, {row});
}

void MainWindowCommandView::ShowDestinationFreeSpace() {
    w_.ShowDestinationFreeSpace();
}

void MainWindowCommandView::UpdateRunActions() {
    w_.UpdateRunActions();
}

void MainWindowCommandView::ShowHistoryEntry(int n, const QString& caption, bool visible) {
    QAction& action = *LevelActions(w_.ui())[static_cast<std::size_t>(n - 1)];
    action.setText(caption);
    action.setVisible(visible);
}

void MainWindowCommandView::HideHistoryEntries() {
    for (QAction* action : LevelActions(w_.ui()))
        action->setVisible(false);
}

SaveOfferResult MainWindowCommandView::OfferToSave() {
    return w_.ConfirmSaveModifiedPattern();
}

bool MainWindowCommandView::LoadPattern(const QString& path) {
    return w_.LoadPatternIntoWindow(path);
}

void MainWindowCommandView::ShowOptions(const common::PatternOptionValues& options) {
    ShowOptionValues(w_.ui(), options);
}

void MainWindowCommandView::ShowPatternTitle(const QString& path) {
    w_.SetPatternTitle(path);
}

void MainWindowCommandView::ShowPatternPage() {
    w_.ui().PControl1->setCurrentWidget(w_.ui().TSheet1);
}

common::PatternChangeTracker MainWindowCommandView::Changes() const {
    return w_.PatternChanges();
}

void MainWindowCommandView::RestoreChanges(const common::PatternChangeTracker& changes) {
    w_.RestorePatternChanges(changes);
}

void MainWindowCommandView::MarkPatternSaved() {
    w_.MarkPatternSaved();
}

void ConnectListCommands(TFrmMain& window, commands::PatternEditing& editing) {
    Ui::TFrmMain& ui = window.ui();
    TFrmMain* w = &window;
    commands::SourceListCommands* sources = &editing.sources;
    QTreeWidget& list = *ui.ListView_main;
    list.setItemDelegate(new CheckedRowDelegate(&list));
    list.header()->setSectionsClickable(true);
    QObject::connect(ui.Action_item_del, &QAction::triggered, w,
                     [sources] { sources->DeleteSelected(); });
    QObject::connect(ui.Action_item_alldel, &QAction::triggered, w,
                     [sources] { sources->Empty(); });
    QObject::connect(list.header(), &QHeaderView::sectionClicked, w,
                     [sources](int column) { sources->ColumnClicked(column); });
    // A click, or a check mark changed from the keyboard: only a changed mark counts.
    QObject::connect(&list, &QTreeWidget::itemClicked, w, [w] { w->CheckMarksClicked(false); });
    QObject::connect(&list, &QTreeWidget::itemChanged, w, [w] { w->CheckMarksClicked(false); });

    commands::ExclusionListCommands* exclusions = &editing.exclusions;
    QTreeWidget& excluded = *ui.Lvexc;
    excluded.setItemDelegate(new CheckedRowDelegate(&excluded));
    QObject::connect(ui.SpbexcFileAdd, &QPushButton::clicked, w,
                     [exclusions] { exclusions->AddFiles(); });
    QObject::connect(ui.SpbexcDirAdd, &QPushButton::clicked, w,
                     [exclusions] { exclusions->AddFolder(); });
    QObject::connect(ui.SpbexcDel, &QPushButton::clicked, w,
                     [exclusions] { exclusions->Delete(); });
    QObject::connect(ui.SpbexcAllDel, &QPushButton::clicked, w,
                     [exclusions] { exclusions->Empty(); });
    QObject::connect(&excluded, &QTreeWidget::itemClicked, w, [w] { w->CheckMarksClicked(true); });
    QObject::connect(&excluded, &QTreeWidget::itemChanged, w, [w] { w->CheckMarksClicked(true); });
}

void ConnectHistoryMenu(TFrmMain& window, commands::HistoryMenu& history) {
    commands::HistoryMenu* menu = &history;
    const std::array<QAction*, kHistorySize> actions = LevelActions(window.ui());
    for (int i = 0; i < kHistorySize; ++i) {
        QObject::connect(actions[static_cast<std::size_t>(i)], &QAction::triggered, &window,
                         [menu, i] { menu->OpenEntry(i + 1); });
    }
    QObject::connect(window.ui().Action_pat_clear, &QAction::triggered, &window,
                     [menu] { menu->Clear(); });
}

void ConnectPatternFileCommands(TFrmMain& window, commands::PatternFileCommands& files) {
    Ui::TFrmMain& ui = window.ui();
    commands::PatternFileCommands* f = &files;
    QObject::connect(ui.Action_pat_new, &QAction::triggered, &window, [f] { f->NewPattern(); });
    QObject::connect(ui.Action_pat_kizon, &QAction::triggered, &window, [f] { f->OpenPattern(); });
    QObject::connect(ui.Action_pat_koshin, &QAction::triggered, &window, [f] { f->Save(); });
    QObject::connect(ui.Action_pattern_save, &QAction::triggered, &window, [f] { f->SaveAs(); });
}

void ConnectPatternPageCommands(TFrmMain& window, commands::PatternPageCommands& page) {
    Ui::TFrmMain& ui = window.ui();
    TFrmMain* w = &window;
    commands::PatternPageCommands* p = &page;
    ui.EdtSedkazu->setWrapping(true);
    ConnectOptionChangeCheck(ui, p, [&ui] { ApplyOptionEnabling(ui); });
    ApplyOptionEnabling(ui);
    // The date is part of the option signature: a date picked is a change until it is picked
    // back.
    QObject::connect(ui.DateTimePicker, &QDateEdit::dateChanged, p,
                     [w] { w->OptionChangeCheck(); });
    QObject::connect(ui.Edt_jyogai_size, &QLineEdit::textEdited, p, [p] { p->SizeChanged(); });
    new SizeFieldLeaving(*ui.Edt_jyogai_size, page);
    QObject::connect(ui.SpbSedFolder, &QToolButton::clicked, p, [p] {
        p->ChooseFolder(QStringLiteral("ファイル世代を作るフォルダの指定"),
                        commands::PageField::GenerationFolder);
    });
    QObject::connect(ui.Spb_del_dir, &QToolButton::clicked, p, [p] {
        p->ChooseFolder(QStringLiteral("削除ファイルの移動先を指定"),
                        commands::PageField::DeletedFilesFolder);
    });
    QObject::connect(ui.Spb_Vol, &QToolButton::clicked, p, [p] { p->ReadVolumeLabel(); });
}

void ConnectSourceRowCommands(TFrmMain& window, commands::SourceRowCommands& rows) {
    Ui::TFrmMain& ui = window.ui();
    commands::SourceRowCommands* r = &rows;
    auto on = [&window](QAction* action, auto handler) {
        QObject::connect(action, &QAction::triggered, &window, handler);
    };
    on(ui.Action_BItem_Add, [r] { r->AddSource(); });
    on(ui.Action_BItem_Update, [r] { r->EditSource(); });
    on(ui.Action_AItem_Add, [r] { r->ChooseDestination(); });
    on(ui.Action_Item_Up, [r] { r->MoveSource(-1); });
    on(ui.Action_Item_Down, [r] { r->MoveSource(+1); });
    QObject::connect(ui.ListView_main, &QTreeWidget::itemDoubleClicked, &window,
                     [action = ui.Action_BItem_Update] { action->trigger(); });
    new DoubleClickAnywhere(*ui.ListView_sub, *ui.Action_AItem_Add);
}

void ConnectPatternEditing(TFrmMain& window, commands::PatternEditing& editing) {
    ConnectHistoryMenu(window, editing.history);
    ConnectPatternFileCommands(window, editing.files);
    ConnectPatternPageCommands(window, editing.page);
    ConnectListCommands(window, editing);
    ConnectSourceRowCommands(window, editing.rows);
}

}  // namespace hx::mainwin
