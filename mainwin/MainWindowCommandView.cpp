/*
 * Adapts the main window to the pattern commands: each interface method forwards to the window,
 * its form or a list helper, so the commands never reach the widgets directly. The view holds only
 * a reference to the window, which must outlive it. Source rows are named by their top-level index
 * in ListView_main, with -1 meaning no selection, and exclusions are the rows of Lvexc.
 */
#include "mainwin/MainWindowCommandView.h"

#include <QAction>
#include <QLineEdit>
#include <QTreeWidget>

#include "mainwin/OptionControls.h"
#include "mainwin/PatternLists.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/commands/PatternEditing.h"
#include "mainwin/itemedit/TFrmItemEdit.h"
#include "mainwin/pattern/SourceSort.h"
#include "ui_TFrmMain.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::mainwin {

namespace {

// The item editor opens 50 pixels right of and 110 pixels below the main window's top-left corner.
constexpr QPoint kEditorOffset(50, 110);

// Only the first selected item counts; with nothing selected the result is null.
QTreeWidgetItem* FirstSelected(const QTreeWidget& list) {
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

// The five recent-pattern actions in menu order, so entry n is at index n - 1.
std::array<QAction*, kHistorySize> LevelActions(Ui::TFrmMain& ui) {
    return {ui.Action_level1, ui.Action_level2, ui.Action_level3, ui.Action_level4,
            ui.Action_level5};
}

}  // namespace

commands::PatternEditingViews MainWindowCommandView::Views() {
    // The same object serves as each of the seven interfaces.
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

std::optional<QString> MainWindowCommandView::BrowseFolder(const QString& caption,
                                                           const std::optional<QString>& start) {
    uishared::TSHBrowseForFolderEx& browse = w_.SHBrowseForFolder();
    browse.Caption = caption;
    // Without a start folder, the dialog keeps the folder it was last set to.
    if (start) browse.SelectFolderName = *start;
    if (!browse.Execute()) return std::nullopt;
    // On OK the result is the window's BrowsedFolder, not a value read from the dialog.
    return w_.BrowsedFolder;
}

int MainWindowCommandView::SelectedSource() const {
    const QTreeWidget& list = *w_.ui().ListView_main;
    QTreeWidgetItem* item = FirstSelected(list);
    // -1 when no row is selected.
    return item ? list.indexOfTopLevelItem(item) : -1;
}

void MainWindowCommandView::RemoveSource(int index) {
    // Deleting the item takes it out of the list; an index with no row gives null, and deleting
    // null does nothing.
    delete w_.ui().ListView_main->topLevelItem(index);
}

void MainWindowCommandView::ClearSources() {
    w_.ui().ListView_main->clear();
}

void MainWindowCommandView::SortSources(int key) {
    SortSourceRows(*w_.ui().ListView_main, key);
}

bool MainWindowCommandView::HasExclusion(const QString& path) const {
    // Exact, case-sensitive match on the first column, so paths that differ only in case are
    // separate entries.
    return !w_.ui().Lvexc->findItems(path, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty();
}

void MainWindowCommandView::AppendExclusion(const QString& path) {
    AppendExclusionRow(*w_.ui().Lvexc, path, true);
}

bool MainWindowCommandView::RemoveSelectedExclusion() {
    QTreeWidgetItem* item = FirstSelected(*w_.ui().Lvexc);
    // Deleting null does nothing; the result tells whether a row was removed.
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

// VolumeLabel, and any value outside the enum, falls through to the volume name field.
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
    // The editor is modal and lives only for this call; its beep callback reaches the window
    // through w.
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
    // n counts from 1, so n = 1 is Action_level1; it must be between 1 and kHistorySize.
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
    w_.Shown().ShowOptions(options);
}

void MainWindowCommandView::ShowPatternTitle(const QString& path) {
    w_.SetPatternTitle(path);
}

void MainWindowCommandView::ShowPatternPage() {
    // Brings the pattern page to the front of PControl1.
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

void ConnectHistoryMenu(TFrmMain& window, commands::HistoryMenu& history) {
    // The menu is captured by pointer, so `history` must outlive these connections.
    commands::HistoryMenu* menu = &history;
    const std::array<QAction*, kHistorySize> actions = LevelActions(window.ui());
    // Action i opens entry i + 1, since the menu's entries count from 1.
    for (int i = 0; i < kHistorySize; ++i) {
        QObject::connect(actions[static_cast<std::size_t>(i)], &QAction::triggered, &window,
                         [menu, i] { menu->OpenEntry(i + 1); });
    }
    QObject::connect(window.ui().Action_pat_clear, &QAction::triggered, &window,
                     [menu] { menu->Clear(); });
}

}  // namespace hx::mainwin
