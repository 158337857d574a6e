/*
 * Builds the rows of the source list and the destination list from common row records and reads
 * them back into records. Visible columns carry the path and flags as text, while passwords and
 * keys live in item data roles behind an empty column text. A secret that could not be opened
 * keeps its sealed text in a second role and is returned as unreadable. The size, type, date,
 * attribute, free-space and file-system columns are for display only and are not read back.
 */
#include "mainwin/PatternLists.h"

#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QTreeWidget>

#include "engine/listtext/ListTexts.h"
#include "mainwin/ViewHelpers.h"
#include "uishared/PathText.h"

namespace hx::mainwin {

namespace {

// Holds a secret's plain text beside an empty column text.
constexpr int kSecretRole = Qt::UserRole + 1;
// The sealed text of a secret that did not open, kept to be saved back as it was.
constexpr int kUnreadableSecretRole = Qt::UserRole + 2;

void SetSecret(QTreeWidgetItem& item, int column, const common::StoredSecret& secret) {
    item.setData(column, kSecretRole, QString::fromStdString(secret.plain()));
    if (!secret.readable()) {
        item.setData(column, kUnreadableSecretRole,
                     QString::fromStdString(secret.unreadableText()));
    }
}

// The sealed-text role wins when present, so a secret that did not open is handed back unreadable
// with its original sealed text, not as an empty plain secret.
common::StoredSecret Secret(const QTreeWidgetItem& item, int column) {
    const QVariant unreadable = item.data(column, kUnreadableSecretRole);
    if (unreadable.isValid())
        return common::StoredSecret::Unreadable(unreadable.toString().toStdString());
    return item.data(column, kSecretRole).toString().toStdString();
}

// Boolean columns are written with the common true/false text and parsed back with IsTrueText, the
// matching pair.
QString Flag(bool on) {
    return QString::fromLatin1(common::TrueFalseText(on));
}
bool IsTrue(const QTreeWidgetItem& item, int column) {
    return common::IsTrueText(item.text(column).toStdString());
}

}  // namespace

namespace {

// Columns: 0 path, 1 size, 2 type, 3 date, 4 attributes, 5 login, 6 disconnect, 7 user, 8 password
// (secret only), 9 encryption on, 10 encryption mode with the primary key as its secret, 11 empty.
// ReadSourceRow relies on these indexes.
QTreeWidgetItem* MakeSourceItem(const common::SourceItemRow& row) {
    QString path = uishared::PathText(row.path);
    auto* item = new QTreeWidgetItem(
        QStringList{path, QString::fromStdString(engine::FileSizeText(row.path)),
                    TypeNameText(path), QString::fromStdString(engine::FileDateText(row.path)),
                    QString::fromStdString(engine::FileAttrText(row.path)), Flag(row.SrcNetLogin),
                    Flag(row.SrcNetDisconnect), QString::fromStdString(row.SrcNetUser), QString(),
                    Flag(row.cryptOn), QString::number(row.cryptMode), QString()});
    SetSecret(*item, 8, row.SrcNetPassword);
    SetSecret(*item, 10, row.primaryKey);
    item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setIcon(0, PathIcon(QFileIconProvider(), path));
    return item;
}

}  // namespace

void AppendSourceRow(QTreeWidget& list, const common::SourceItemRow& row) {
    list.addTopLevelItem(MakeSourceItem(row));
}

void ReplaceSourceRow(QTreeWidget& list, int index, const common::SourceItemRow& row) {
    QTreeWidgetItem* item = MakeSourceItem(row);
    // The new item is built first; the old one is then taken out and deleted, and the new one
    // takes its index and becomes current.
    delete list.takeTopLevelItem(index);
    list.insertTopLevelItem(index, item);
    list.setCurrentItem(item);
}

bool MoveSourceRow(QTreeWidget& list, int index, int step) {
    // Both ends must lie inside the list. With three rows, index 2 and step +1 give target 3, so
    // nothing moves and the result is false; index 0 and step -1 likewise.
    const int target = index + step;
    if (index < 0 || index >= list.topLevelItemCount() || target < 0 ||
        target >= list.topLevelItemCount()) {
        return false;
    }
    // The item itself moves: its check mark, hidden columns and secrets go with it.
    QTreeWidgetItem* item = list.takeTopLevelItem(index);
    list.insertTopLevelItem(target, item);
    list.setCurrentItem(item);
    return true;
}

void ShowSourceRows(QTreeWidget& list, const std::vector<common::SourceItemRow>& rows) {
    list.clear();
    // Rows are added one at a time, in the given order.
    for (const common::SourceItemRow& row : rows)
        AppendSourceRow(list, row);
}

void ShowDestinationRows(QTreeWidget& list, const std::vector<common::DestinationRow>& rows) {
    list.clear();
    QFileIconProvider icons;
    for (const common::DestinationRow& row : rows) {
        QString path = uishared::PathText(row.path);
        // The free space and file system columns are filled by the destination display.
        auto* item = new QTreeWidgetItem(
            &list, {path, QString(), QString(), Flag(row.DestNetLogin), Flag(row.DestNetDisconnect),
                    QString::fromStdString(row.DestNetUser), QString()});
        SetSecret(*item, 6, row.DestNetPassword);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setIcon(0, DestinationIcon(icons, path));
    }
}

common::SourceItemRow ReadSourceRow(const QTreeWidgetItem& item) {
    common::SourceItemRow row;
    row.checked = item.checkState(0) == Qt::Checked;
    row.path = uishared::PathBytes(item.text(0));
    row.SrcNetLogin = IsTrue(item, 5);
    row.SrcNetDisconnect = IsTrue(item, 6);
    row.SrcNetUser = item.text(7).toStdString();
    row.SrcNetPassword = Secret(item, 8);
    row.cryptOn = IsTrue(item, 9);
    bool number = false;
    // Column 10 holds the mode as text, and empty or non-numeric text gives mode 1: "3" reads as
    // 3, and "" reads as 1.
    int mode = item.text(10).toInt(&number);
    row.cryptMode = number ? mode : 1;
    row.primaryKey = Secret(item, 10);
    return row;
}

common::DestinationRow ReadDestinationRow(const QTreeWidgetItem& item) {
    common::DestinationRow row;
    row.path = uishared::PathBytes(item.text(0));
    row.DestNetLogin = IsTrue(item, 3);
    row.DestNetDisconnect = IsTrue(item, 4);
    row.DestNetUser = item.text(5).toStdString();
    row.DestNetPassword = Secret(item, 6);
    return row;
}

// Rows come back in list order, so moves made with MoveSourceRow are kept.
std::vector<common::SourceItemRow> ReadSourceRows(const QTreeWidget& list) {
    std::vector<common::SourceItemRow> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        rows.push_back(ReadSourceRow(*list.topLevelItem(i)));
    return rows;
}

std::vector<common::DestinationRow> ReadDestinationRows(const QTreeWidget& list) {
    std::vector<common::DestinationRow> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        rows.push_back(ReadDestinationRow(*list.topLevelItem(i)));
    return rows;
}

}  // namespace hx::mainwin
