#include "mainwin/MainWindowCommandView.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "mainwin/OptionControls.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/commands/PatternEditing.h"
#include "mainwin/pattern/CheckedRowLook.h"
#include "mainwin/pattern/SourceSort.h"
#include "ui_TFrmMain.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::mainwin {

namespace {

QTreeWidgetItem* FirstSelected(const QTreeWidget& list) {
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

}  // namespace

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

}  // namespace hx::mainwin
