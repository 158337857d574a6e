#include "mainwin/commands/ExclusionListCommands.h"

#include <QPushButton>
#include <QTreeWidget>

#include "mainwin/OptionControls.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/commands/ConfirmDeletion.h"
#include "mainwin/pattern/CheckedRowLook.h"
#include "ui_TFrmMain.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::mainwin::commands {

ExclusionListCommands::ExclusionListCommands(TFrmMain& window) : w_(window) {
    Ui::TFrmMain& ui = w_.ui();
    QTreeWidget& list = *ui.Lvexc;
    list.setItemDelegate(new CheckedRowDelegate(&list));
    QObject::connect(ui.SpbexcFileAdd, &QPushButton::clicked, &w_, [this] { AddFiles(); });
    QObject::connect(ui.SpbexcDirAdd, &QPushButton::clicked, &w_, [this] { AddFolder(); });
    QObject::connect(ui.SpbexcDel, &QPushButton::clicked, &w_, [this] { Delete(); });
    QObject::connect(ui.SpbexcAllDel, &QPushButton::clicked, &w_, [this] { Empty(); });
    QObject::connect(&list, &QTreeWidget::itemClicked, &w_, [this] { w_.CheckMarksClicked(true); });
    QObject::connect(&list, &QTreeWidget::itemChanged, &w_, [this] { w_.CheckMarksClicked(true); });
}

void ExclusionListCommands::Add(const QString& path) {
    QTreeWidget& list = *w_.ui().Lvexc;
    // Exact text: on this file system two paths that differ in case are two files.
    if (!list.findItems(path, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) {
        w_.WarnBeep();
        w_.Services().dialogs.Message(&w_, path + QStringLiteral("　は既に登録されています。"));
        return;
    }
    AppendExclusionRow(list, path, true);
    w_.MarkOptionsModified();
}

void ExclusionListCommands::AddFiles() {
    uishared::FileRequest request;
    request.owner = &w_;
    request.title = QStringLiteral("バックアップ除外ファイル指定");
    request.filter = QStringLiteral("すべてのファイル (*)");
    request.acceptText = QStringLiteral("除外設定");
    request.multiple = true;
    for (const QString& path : w_.Services().dialogs.ChooseOpenFiles(request))
        Add(path);
}

void ExclusionListCommands::AddFolder() {
    uishared::TSHBrowseForFolderEx& browse = w_.SHBrowseForFolder();
    browse.Caption = QStringLiteral("除外するフォルダを指定");
    if (browse.Execute()) Add(w_.BrowsedFolder);
}

void ExclusionListCommands::Delete() {
    const QList<QTreeWidgetItem*> selected = w_.ui().Lvexc->selectedItems();
    if (selected.isEmpty()) return;
    delete selected.front();
    w_.MarkOptionsModified();
}

void ExclusionListCommands::Empty() {
    if (!ConfirmDeletion(w_, QStringLiteral("除外リストが全クリアされます。よろしいですか？")))
        return;
    w_.ui().Lvexc->clear();
    w_.MarkOptionsModified();
}

}  // namespace hx::mainwin::commands
