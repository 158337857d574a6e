// The database list page of the option tool's window: the list, its entry fields and commands,
// and the list file.
#include <QApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>

#include "common/paths/DataFolder.h"
#include "platform/ErrorText.h"
#include "sqltool/DatabaseListFile.h"
#include "sqltool/LogPane.h"
#include "sqltool/TFrmsql.h"
#include "sqltool/TargetPath.h"
#include "ui_TFrmsql.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::sqltool {

namespace {

// Column order of the list view. Entries and SetRow read and write item texts by these indexes,
// and Entries' braced initializer lists them in the order of the DatabaseEntry fields, so the two
// orders must stay in step.
enum Column { kName, kMedia, kTarget, kOutputState, kTapeRewind, kExpiryCheck };

// The length is passed explicitly, so a string_view that is not null-terminated converts correctly
// from UTF-8; S goes back to UTF-8 through toStdString.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string S(const QString& text) {
    return text.toStdString();
}

// The choice's text, or "" while the list has none.
std::string Choice(const QComboBox& box) {
    return box.currentIndex() < 0 ? std::string() : S(box.currentText());
}

}  // namespace

// dataFolder already ends with "/", so plain concatenation gives the full path, e.g. "data/" plus
// the list file name.
std::string TFrmsql::DatabaseListFile() const {
    return services_.dataFolder + kDatabaseListFileName;
}

// On success the read list replaces the view and the close may write over the file. On failure the
// reason goes to the log pane, to stderr and into a box, and the file is moved aside when that is
// possible.
void TFrmsql::ReadDatabaseListFile() {
    (void)common::MakeProgramFolder();  // a failure shows as the file not opening
    std::string damage;
    auto entries = ReadDatabaseList(DatabaseListFile(), &damage);
    if (entries.ok()) {
        SetEntries(*entries);
        listFile_ = ListFile::Read;
        return;
    }
    // The list shown from now on is what the close writes: a file that could not be read
    // goes aside first, so nothing of it is lost, and nothing runs from what was read of it.
    const std::string why =
        entries.error() == EBADMSG ? damage : platform::ErrorText(entries.error());
    const QString path = QFile::decodeName(DatabaseListFile().c_str());
    logPane_->Append(QStringLiteral("データベースリストファイル「%1」を読み込めませんでした。 %2")
                         .arg(path, Q(why)));
    std::fprintf(stderr, "hxopt: the list file %s could not be read: %s\n",
                 DatabaseListFile().c_str(), why.c_str());
    QString text = QStringLiteral("データベースリストファイルがオープン出来ませんでした。");
    // This is set before the move is tried, so if the move fails, WriteDatabaseListFile tries the
    // move again before writing and the unreadable file is never overwritten in place.
    listFile_ = ListFile::UnreadableInPlace;
    if (Result<std::string> aside = SetAsideDatabaseList(DatabaseListFile()); aside.ok()) {
        // The file has left its place, so the close can write the shown list directly.
        listFile_ = ListFile::Read;
        const QString kept = QStringLiteral("読み込めなかったファイルは「%1」として残しました。")
                                 .arg(QFile::decodeName(aside->c_str()));
        text += QLatin1Char('\n') + kept;
        logPane_->Append(kept);
        (void)ReadDatabaseList(DatabaseListFile());  // an empty one, as for a missing file
    }
    // Both outcomes end in this one box; the line naming the kept copy is added only when the move
    // succeeded.
    ShowBox(text, uishared::BoxIcon::Question);
}

Status TFrmsql::WriteDatabaseListFile() {
    // The move is retried here. ENOENT means nothing is in place any more, so the write goes
    // ahead. Any other error returns without writing and leaves listFile_ as it is, so the next
    // write tries again.
    if (listFile_ == ListFile::UnreadableInPlace) {
        Result<std::string> aside = SetAsideDatabaseList(DatabaseListFile());
        if (!aside.ok() && aside.error() != ENOENT) return aside.status();
        if (aside.ok()) {
            std::fprintf(stderr, "hxopt: the list file that could not be read is kept as %s\n",
                         aside->c_str());
        }
        listFile_ = ListFile::Read;
    }
    return WriteDatabaseList(DatabaseListFile(), Entries());
}

// Rows are read in view order. The checked flag comes from the name column's check state, and
// every other field is that column's text.
DatabaseList TFrmsql::Entries() const {
    DatabaseList entries;
    for (int row = 0; row < ui_->LView1->topLevelItemCount(); ++row) {
        const QTreeWidgetItem& item = *ui_->LView1->topLevelItem(row);
        entries.push_back({item.checkState(kName) == Qt::Checked, S(item.text(kName)),
                           S(item.text(kMedia)), S(item.text(kTarget)), S(item.text(kOutputState)),
                           S(item.text(kTapeRewind)), S(item.text(kExpiryCheck))});
    }
    return entries;
}

void TFrmsql::SetEntries(const DatabaseList& entries) {
    // clear removes the old rows, and new ones are appended in the list's order.
    ui_->LView1->clear();
    for (const DatabaseEntry& entry : entries) {
        auto* item = new QTreeWidgetItem(ui_->LView1);
        SetRow(*item, entry);
    }
}

void TFrmsql::SetRow(QTreeWidgetItem& item, const DatabaseEntry& entry) {
    // Rows can be checked but not edited in place; text changes go through the entry fields and
    // the update command.
    item.setFlags((item.flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    item.setText(kName, Q(entry.name));
    item.setText(kMedia, Q(entry.media));
    item.setText(kTarget, Q(entry.target));
    item.setText(kOutputState, Q(entry.outputState));
    item.setText(kTapeRewind, Q(entry.tapeRewind));
    item.setText(kExpiryCheck, Q(entry.expiryCheck));
    item.setCheckState(kName, entry.checked ? Qt::Checked : Qt::Unchecked);
    // This runs after the check state is set, so the row's look matches it.
    ApplyRowLook(item);
}

// Unchecked entries are struck out in silver, so what a run leaves out shows at a glance.
void TFrmsql::ApplyRowLook(QTreeWidgetItem& item) {
    const bool unchecked = item.checkState(kName) != Qt::Checked;
    QFont font = ui_->LView1->font();
    font.setStrikeOut(unchecked);
    // A default QBrush puts the view's normal text colour back on a row that becomes checked.
    const QBrush brush = unchecked ? QBrush(QColor(0xC0, 0xC0, 0xC0)) : QBrush();
    // The view's signals are blocked while the row is restyled, so the font and colour changes
    // emit no item-change signals.
    const QSignalBlocker quiet(ui_->LView1);
    for (int column = 0; column < ui_->LView1->columnCount(); ++column) {
        item.setFont(column, font);
        item.setForeground(column, brush);
    }
}

// The statements cover the whole list, checked and unchecked entries alike; StartRun pairs each
// statement with its entry by index.
std::vector<std::string> TFrmsql::BuildBackupStatements() const {
    return sqltool::BuildBackupStatements(Entries());
}

std::vector<std::string> TFrmsql::BuildCustomerBackupStatements(const Clock& now) const {
    // acceptedCustomer_ is the last name that passed CheckCustomerName, not necessarily what the
    // field shows now.
    return sqltool::BuildCustomerBackupStatements(Entries(), S(acceptedCustomer_), now);
}

EntryFields TFrmsql::CurrentFields() const {
    EntryFields fields;
    fields.name = S(ui_->Edit_DBName->text());
    fields.folder = S(ui_->Edit_bak_dir->text());
    fields.file = S(ui_->Edit_bak_name->text());
    // RButton1 is the disk choice; LView1Click and UpdateMediaControls read it the same way.
    fields.disk = ui_->RButton1->isChecked();
    fields.outputState = Choice(*ui_->CBox1);
    fields.tapeRewind = Choice(*ui_->CBox2);
    fields.expiryCheck = Choice(*ui_->CBox3);
    return fields;
}

bool TFrmsql::CheckFields(EntryCommand command) {
    // CheckEntryFields returns no value when the fields are acceptable for the command.
    const std::optional<EntryProblem> problem = CheckEntryFields(CurrentFields(), command);
    if (!problem) return true;
    QApplication::beep();
    // Problems of kind Error get the error icon, and every other problem gets the question icon.
    ShowBox(Q(problem->message), problem->kind == ProblemKind::Error ? uishared::BoxIcon::Error
                                                                     : uishared::BoxIcon::Question);
    // The array is indexed by the problem's focus value, so its order must match that enumeration:
    // name, folder, file, then the three choice lists.
    QWidget* focus[] = {ui_->Edit_DBName, ui_->Edit_bak_dir, ui_->Edit_bak_name,
                        ui_->CBox1,       ui_->CBox2,        ui_->CBox3};
    focus[static_cast<int>(problem->focus)]->setFocus();
    return false;
}

void TFrmsql::Action_list_addExecute() {
    // The list page is shown first, so the box and the focus land on fields the user can see.
    ui_->PControl1->setCurrentWidget(ui_->TabSheet2);
    if (!CheckFields(EntryCommand::Add)) return;
    // The new row goes to the end. The fields are cleared only after the check passes, so a
    // refused entry keeps what was typed.
    auto* item = new QTreeWidgetItem(ui_->LView1);
    SetRow(*item, EntryFromFields(CurrentFields()));
    ClearEntryFields();
}

void TFrmsql::Action_list_updateExecute() {
    ui_->PControl1->setCurrentWidget(ui_->TabSheet2);
    QTreeWidgetItem* selected = ui_->LView1->currentItem();
    // A current item alone is not enough, because after clearSelection the current item may remain
    // without being selected; both conditions are required.
    if (!selected || !selected->isSelected()) {
        QApplication::beep();
        ShowBox(QStringLiteral("バックアップリストから選択が解除されています。"),
                uishared::BoxIcon::Question);
        return;
    }
    if (!CheckFields(EntryCommand::Update)) return;
    SetRow(*selected, EntryFromFields(CurrentFields()));
    ClearEntryFields();
}

void TFrmsql::Action_list_delExecute() {
    ui_->PControl1->setCurrentWidget(ui_->TabSheet2);
    QTreeWidgetItem* selected = ui_->LView1->currentItem();
    if (!selected || !selected->isSelected()) return;
    // Deleting the item removes its row. The current item and selection are then reset, so the
    // update and check commands find nothing selected.
    delete selected;
    ui_->LView1->setCurrentItem(nullptr);
    ui_->LView1->clearSelection();
    ClearEntryFields();
}

void TFrmsql::LView1Click() {
    QTreeWidgetItem* selected = ui_->LView1->currentItem();
    const bool any = selected && selected->isSelected();
    ui_->Action_list_update->setEnabled(any);
    ui_->Action_tsql_chk->setEnabled(any);
    if (!any) return;
    ui_->Edit_DBName->setText(selected->text(kName));
    // A disk row stores folder and file joined in its target, and SplitTarget separates them
    // again; a tape row puts its whole target into the folder field.
    const bool disk = selected->text(kMedia) == Q(kMediaDisk);
    (disk ? ui_->RButton1 : ui_->RButton2)->setChecked(true);
    // This runs before the choice lists are set, so the row's own tape-rewind value set below wins
    // over the reset UpdateMediaControls applies for a disk.
    UpdateMediaControls();
    if (disk) {
        const TargetParts parts = SplitTarget(S(selected->text(kTarget)));
        ui_->Edit_bak_dir->setText(Q(parts.folder));
        ui_->Edit_bak_name->setText(Q(parts.file));
    } else {
        ui_->Edit_bak_dir->setText(selected->text(kTarget));
    }
    // Index 0 stands for overwrite or yes; any other text, including an empty one, selects index
    // 1.
    ui_->CBox1->setCurrentIndex(selected->text(kOutputState) == Q(kOverwriteMedia) ? 0 : 1);
    ui_->CBox2->setCurrentIndex(selected->text(kTapeRewind) == Q(kYes) ? 0 : 1);
    ui_->CBox3->setCurrentIndex(selected->text(kExpiryCheck) == Q(kYes) ? 0 : 1);
}

void TFrmsql::UpdateMediaControls() {
    const bool disk = ui_->RButton1->isChecked();
    // The folder field stays enabled for both media, because a tape target is also entered there.
    ui_->Edit_bak_dir->setEnabled(true);
    ui_->Label4->setEnabled(true);
    ui_->Edit_bak_name->setEnabled(disk);
    ui_->Label5->setEnabled(disk);
    ui_->SButton3->setEnabled(disk);
    ui_->CBox2->setEnabled(!disk);
    ui_->Label7->setEnabled(!disk);
    if (disk) ui_->CBox2->setCurrentIndex(1);  // "しない": a disk is never rewound
}

// The choice lists keep their choice: only the typed fields are emptied.
void TFrmsql::ClearEntryFields() {
    ui_->Edit_DBName->clear();
    ui_->Edit_bak_dir->clear();
    ui_->Edit_bak_name->clear();
}

void TFrmsql::SButton3Click() {
    // OnSelectionChanged keeps the latest path seen, and the field changes only when Execute
    // returns true, so cancelling leaves it untouched.
    uishared::TSHBrowseForFolderEx browse(this, services_.dialogs);
    browse.Caption = QStringLiteral("保存する場所を指定してください。");
    QString selected;
    browse.OnSelectionChanged = [&selected](auto&, auto&, const QString& path, QString&,
                                            uishared::TOKButtonState&) { selected = path; };
    if (browse.Execute()) ui_->Edit_bak_dir->setText(selected);
}

void TFrmsql::Action_tsql_chkExecute() {
    ui_->PControl1->setCurrentWidget(ui_->TabSheet2);
    QTreeWidgetItem* selected = ui_->LView1->currentItem();
    if (!selected || !selected->isSelected()) return;
    const DatabaseList entries = Entries();
    // Entries() and the view share the same order, so the item's row index addresses its entry.
    const int row = ui_->LView1->indexOfTopLevelItem(selected);
    const std::string statement = BuildBackupStatement(entries[row], StatementUse::Preview);
    // An empty preview statement means the entry was refused for a control character, so that
    // message is shown instead.
    ShowBox(statement.empty() ? Q(kControlCharacterRefused) : Q(statement),
            uishared::BoxIcon::Question, 5);
}

// A customer name goes into every customer backup's target: one with a control character is
// refused, and the last accepted name stays.
void TFrmsql::CheckCustomerName() {
    const QString text = ui_->Edit_kokyuku->text();
    if (!HasControlCharacter(S(text))) {
        acceptedCustomer_ = text;
        return;
    }
    QApplication::beep();
    ShowBox(Q(kControlCharacterRefused), uishared::BoxIcon::Question);
    // Before any name has been accepted, acceptedCustomer_ is empty, so a refused first name
    // empties the field.
    ui_->Edit_kokyuku->setText(acceptedCustomer_);
}

}  // namespace hx::sqltool
