/*
 * Keeps one pattern list in a QTreeWidget, one checkable top-level item per entry, with the path
 * as the item's text and the check box as the entry's enabled flag. While the dialog is open the
 * view is the list's only copy. Add, MoveUp and MoveDown read it back through Entries, change the
 * vector with the common list helpers and rebuild the view through Show. Remove and Clear edit the
 * items directly. The header caption follows the selected item through UpdateCaption.
 */
#include "tools/option/PatternListPage.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidget>

#include "common/pattern/PatternListEdit.h"
#include "platform/Attributes.h"
#include "tools/CheckedEntryLook.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::tools::option {

namespace {

const QString kColumnCaption = QStringLiteral("パターンファイル名");

// The list holds paths as bytes, which decodeName turns into text with the local file name
// encoding; PathBytes applies the matching encodeName on the way back.
QString PathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string PathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace

// The page is a child of the view and is destroyed with it. The owner and the dialog service are
// held by reference and must outlive it.
PatternListPage::PatternListPage(QTreeWidget& view, QWidget& owner,
                                 uishared::DialogService& dialogs, std::function<void()> beep,
                                 bool addsMany)
    : QObject(&view),
      view_(view),
      owner_(owner),
      dialogs_(dialogs),
      beep_(std::move(beep)),
      addsMany_(addsMany) {
    view_.setHeaderLabel(kColumnCaption);
    view_.header()->setStretchLastSection(true);
    connect(&view_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateCaption(); });
    // Any item change, such as a toggled check box, repaints every item, so a disabled entry takes
    // its look at once.
    connect(&view_, &QTreeWidget::itemChanged, this, [this] { Paint(); });
}

void PatternListPage::Load(const std::string& path) {
    auto entries = common::ReadPatternListCreating(path);
    // Writable reports this flag, and OK rewrites the file only when it is set. Disabling the view
    // keeps the user from editing a list that would not be saved.
    writable_ = entries.ok();
    if (!writable_) {
        dialogs_.Message(&owner_, QString::fromStdString(entries.error().message),
                         uishared::BoxIcon::Error);
        view_.setEnabled(false);
        return;
    }
    Show(*entries, -1);
}

common::PatternList PatternListPage::Entries() const {
    common::PatternList entries;
    for (int i = 0; i < view_.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = view_.topLevelItem(i);
        // Only a fully checked box counts as enabled; the text goes back to the bytes it was shown
        // from.
        entries.push_back({item->checkState(0) == Qt::Checked, PathBytes(item->text(0))});
    }
    return entries;
}

void PatternListPage::Show(const common::PatternList& entries, int selected) {
    // Blocks itemChanged while items are created and checked, so that Paint runs once at the end
    // instead of once for every item.
    const QSignalBlocker quiet(&view_);
    view_.clear();
    for (const common::PatternListEntry& entry : entries) {
        auto* item = new QTreeWidgetItem(&view_, {PathText(entry.path)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, entry.enabled ? Qt::Checked : Qt::Unchecked);
    }
    // An index out of range, such as the -1 from Load or Add, leaves nothing chosen as current by
    // this call.
    if (selected >= 0 && selected < view_.topLevelItemCount())
        view_.setCurrentItem(view_.topLevelItem(selected));
    Paint();
    UpdateCaption();
}

void PatternListPage::Paint() {
    // Setting an item's look emits itemChanged; without the blocker, Paint would call itself again
    // through the connection made in the constructor.
    const QSignalBlocker quiet(&view_);
    for (int i = 0; i < view_.topLevelItemCount(); ++i) {
        QTreeWidgetItem& item = *view_.topLevelItem(i);
        // A path that cannot be read reports every attribute bit, compressed among them.
        ShowCheckedEntryLook(
            item, platform::GetAttributes(PathBytes(item.text(0))) & platform::kAttrCompressed);
    }
}

void PatternListPage::UpdateCaption() {
    const QTreeWidgetItem* item = view_.currentItem();
    // The file name is added only for a current item that is also selected; a current item without
    // a selection shows the bare caption.
    view_.setHeaderLabel(item && item->isSelected() ? kColumnCaption + QStringLiteral(" - ") +
                                                          QFileInfo(item->text(0)).fileName()
                                                    : kColumnCaption);
}

void PatternListPage::Add() {
    uishared::FileRequest request;
    request.owner = &owner_;
    request.filter = QStringLiteral("パターンファイル (*.hxp)");
    request.multiple = true;
    QStringList files = dialogs_.ChooseOpenFiles(request);
    if (files.isEmpty()) return;
    // The chooser always allows several files; with addsMany_ false, only the first chosen file is
    // kept.
    if (!addsMany_) files = files.mid(0, 1);
    std::vector<std::string> chosen;
    for (const QString& file : files)
        chosen.push_back(PathBytes(file));
    common::PatternList entries = Entries();
    // When the result is set, it is a chosen path the list already held. The view is rebuilt
    // before the beep and the message, so what was added shows behind the box.
    const auto listed = common::AddPatternListEntries(entries, chosen);
    Show(entries, -1);
    if (listed) {
        beep_();
        dialogs_.Message(&owner_, PathText(*listed) + QStringLiteral("　は既に登録されています。"));
    }
}

void PatternListPage::Remove() {
    QTreeWidgetItem* item = view_.currentItem();
    if (!item || !item->isSelected()) return;
    delete item;
    UpdateCaption();
}

void PatternListPage::Clear() {
    // The beep comes before the question, as it does for the duplicate message in Add.
    beep_();
    if (!dialogs_.AskYesNo(&owner_,
                           QStringLiteral("パターンリストが全クリアされます。よろしいですか？"),
                           uishared::QuestionPosition(owner_))) {
        return;
    }
    // Only the view is emptied; the file changes only if OK writes the list.
    view_.clear();
    UpdateCaption();
}

void PatternListPage::MoveUp() {
    QTreeWidgetItem* item = view_.currentItem();
    if (!item || !item->isSelected()) return;
    common::PatternList entries = Entries();
    // The helper returns the index the entry holds after the move, and Show selects it, so
    // repeated clicks keep moving the same entry.
    Show(entries, common::MovePatternListEntryUp(entries, view_.indexOfTopLevelItem(item)));
}

void PatternListPage::MoveDown() {
    QTreeWidgetItem* item = view_.currentItem();
    if (!item || !item->isSelected()) return;
    common::PatternList entries = Entries();
    Show(entries, common::MovePatternListEntryDown(entries, view_.indexOfTopLevelItem(item)));
}

}  // namespace hx::tools::option
