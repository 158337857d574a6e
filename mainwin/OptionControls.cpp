/*
 * Moves a pattern's option values into the pattern page's controls and back. ShowOptionValues
 * writes each field into its control and then applies the page's enabling rules. ReadOptionValues
 * builds a fresh value set from the same controls, so the two must be changed together whenever a
 * control or field is added. Radio groups travel as 1-based positions through a small pair of
 * helpers, paths through the shared path conversion, and other text as UTF-8. The exclusion list
 * is rebuilt from rows whose check marks are set before the rows join the list.
 */
#include "mainwin/OptionControls.h"

#include <QFile>
#include <initializer_list>

#include "mainwin/pattern/PatternPageRules.h"
#include "ui_TFrmMain.h"
#include "uishared/PathText.h"

namespace hx::mainwin {

namespace {

using Radios = std::initializer_list<QRadioButton*>;

// Turns on button `chosen` (from 1) of the group; 0 turns every button off, which an
// auto-exclusive group would refuse.
void SetRadioGroup(Radios radios, int chosen) {
    // Positions count from 1 in the order the list names the buttons, and a `chosen` beyond the
    // last button leaves all of them off, as 0 does. Example: chosen 2 with {RButton12, RButton13}
    // turns RButton12 off and RButton13 on.
    int index = 1;
    for (QRadioButton* radio : radios) {
        // Exclusivity is lifted while each button is set, since an auto-exclusive button that is
        // on cannot be turned off directly; it is restored right after, so the user's clicks still
        // keep one button on.
        radio->setAutoExclusive(false);
        radio->setChecked(index++ == chosen);
        radio->setAutoExclusive(true);
    }
}

// Returns the position (from 1) of the first button that is on, or 0 when none is, which is the
// inverse of SetRadioGroup. A group shown with 0 reads back as 0, and with RButton_Archive on the
// compare rule reads as 5.
int RadioGroupValue(Radios radios) {
    int index = 1;
    for (QRadioButton* radio : radios) {
        if (radio->isChecked()) return index;
        ++index;
    }
    return 0;
}

// Non-path text fields are held as UTF-8 in the values and read back with toStdString, the
// matching conversion.
QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

// Each setter that changes a control's value emits that control's change signal, so connected
// handlers run once per changed control while the values are shown.
void ShowOptionValues(Ui::TFrmMain& ui, const common::PatternOptionValues& v) {
    ui.CBox1->setChecked(v.subfolders);
    ui.CBox2->setChecked(v.noNewFiles);
    ui.CBox3->setChecked(v.overwriteIgnoringAttributes);
    SetRadioGroup({ui.RButton4, ui.RButton5, ui.RButton6, ui.RButton7, ui.RButton_Archive},
                  v.compareRule);
    ui.CBox30->setChecked(v.attributeChangesCount);
    ui.CBox_Archive_clear->setChecked(v.clearArchiveBit);
    SetRadioGroup({ui.RButton1, ui.RButton2, ui.RButton3}, v.nameCase);
    ui.CBox15->setChecked(v.sync);
    ui.CBox16->setChecked(v.askBeforeDelete);
    ui.CBox17->setChecked(v.removeOrphanFolders);
    ui.CBox18->setChecked(v.deleteIgnoringAttributes);
    ui.CBox21->setChecked(v.emptyFolders);
    ui.CBox22->setChecked(v.keepTree);
    ui.CBox23->setChecked(v.moveOrphans);
    ui.Edit_del_dir->setText(uishared::PathText(v.moveFolder));
    ui.CBox24->setChecked(v.convertAttributes);
    ui.CBox25->setChecked(v.convertReadOnly);
    ui.CBox26->setChecked(v.convertArchive);
    ui.CBox28->setChecked(v.convertHidden);
    ui.CBox29->setChecked(v.convertSystem);
    ui.CBox27->setChecked(v.convertCompressed);
    ui.CBox4->setChecked(v.generations);
    ui.EdtSedFolder->setText(uishared::PathText(v.generationFolder));
    // The spin box and the track bar clamp values outside their ranges, so ReadOptionValues
    // returns the clamped number rather than the stored one.
    ui.EdtSedkazu->setValue(v.generationCount);
    SetRadioGroup({ui.RButton12, ui.RButton13}, v.generationLimit);
    ui.CBox_sedai_comp->setChecked(v.compressGenerations);
    ui.EdtFileExt->setText(Text(v.excludedExtensions));
    ui.Edit_mask->setText(Text(v.nameMasks));
    ShowExclusionRows(*ui.Lvexc, v.exclusions);
    ui.CBox5->setChecked(v.exclusionsWithSubfolders);
    ui.CBox6->setChecked(v.sizeExclusion);
    ui.Edt_jyogai_size->setText(Text(v.sizeExclusionKb));
    SetRadioGroup({ui.RButton8, ui.RButton9}, v.sizeMode);
    ui.CBox7->setChecked(v.dateExclusion);
    const common::LocalDateTime& d = v.exclusionDate;
    // Only the date is shown, and ReadOptionValues returns the time of day as 00:00:00, so a
    // stored time does not survive a show-and-read round trip.
    ui.DateTimePicker->setDate(QDate(d.year, d.month, d.day));
    SetRadioGroup({ui.RButton10, ui.RButton11}, v.dateDirection);
    ui.CBox12->setChecked(v.attributeExclusion);
    ui.CBox8->setChecked(v.excludeReadOnly);
    ui.CBox9->setChecked(v.excludeArchive);
    ui.CBox10->setChecked(v.excludeHidden);
    ui.CBox11->setChecked(v.excludeSystem);
    ui.CBox13->setChecked(v.excludeCompressed);
    ui.CBox31->setChecked(v.timeTolerance);
    ui.Edit_sec->setValue(v.toleranceUnits);
    ui.TrBar->setValue(v.pauseMs);
    ui.CBox14->setChecked(v.checkVolumeLabel);
    ui.Edit_volname->setText(Text(v.volumeLabel));
    ui.Edit_Memo->setText(Text(v.memo));
    // What the shown options switch on or off follows them at once.
    ApplyOptionEnabling(ui);
}

// Reads every control that ShowOptionValues writes, with the inverse conversions: booleans from
// marks, radio groups as positions, paths through PathBytes and other text as UTF-8.
common::PatternOptionValues ReadOptionValues(const Ui::TFrmMain& ui) {
    common::PatternOptionValues v;
    v.subfolders = ui.CBox1->isChecked();
    v.noNewFiles = ui.CBox2->isChecked();
    v.overwriteIgnoringAttributes = ui.CBox3->isChecked();
    v.compareRule =
        RadioGroupValue({ui.RButton4, ui.RButton5, ui.RButton6, ui.RButton7, ui.RButton_Archive});
    v.attributeChangesCount = ui.CBox30->isChecked();
    v.clearArchiveBit = ui.CBox_Archive_clear->isChecked();
    v.nameCase = RadioGroupValue({ui.RButton1, ui.RButton2, ui.RButton3});
    v.sync = ui.CBox15->isChecked();
    v.askBeforeDelete = ui.CBox16->isChecked();
    v.removeOrphanFolders = ui.CBox17->isChecked();
    v.deleteIgnoringAttributes = ui.CBox18->isChecked();
    v.emptyFolders = ui.CBox21->isChecked();
    v.keepTree = ui.CBox22->isChecked();
    v.moveOrphans = ui.CBox23->isChecked();
    v.moveFolder = uishared::PathBytes(ui.Edit_del_dir->text());
    v.convertAttributes = ui.CBox24->isChecked();
    v.convertReadOnly = ui.CBox25->isChecked();
    v.convertArchive = ui.CBox26->isChecked();
    v.convertHidden = ui.CBox28->isChecked();
    v.convertSystem = ui.CBox29->isChecked();
    v.convertCompressed = ui.CBox27->isChecked();
    v.generations = ui.CBox4->isChecked();
    v.generationFolder = uishared::PathBytes(ui.EdtSedFolder->text());
    v.generationCount = ui.EdtSedkazu->value();
    v.generationLimit = RadioGroupValue({ui.RButton12, ui.RButton13});
    v.compressGenerations = ui.CBox_sedai_comp->isChecked();
    v.excludedExtensions = ui.EdtFileExt->text().toStdString();
    v.nameMasks = ui.Edit_mask->text().toStdString();
    // Rows are read in list order together with their check mark, so a row the user moved or
    // unchecked is saved as it is seen.
    for (int i = 0; i < ui.Lvexc->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ui.Lvexc->topLevelItem(i);
        v.exclusions.push_back(
            {item->checkState(0) == Qt::Checked, uishared::PathBytes(item->text(0))});
    }
    v.exclusionsWithSubfolders = ui.CBox5->isChecked();
    v.sizeExclusion = ui.CBox6->isChecked();
    // The size limit is kept as the raw text of the field; it is not parsed here.
    v.sizeExclusionKb = ui.Edt_jyogai_size->text().toStdString();
    v.sizeMode = RadioGroupValue({ui.RButton8, ui.RButton9});
    v.dateExclusion = ui.CBox7->isChecked();
    QDate date = ui.DateTimePicker->date();
    v.exclusionDate = {date.year(), date.month(), date.day(), 0, 0, 0};
    v.dateDirection = RadioGroupValue({ui.RButton10, ui.RButton11});
    v.attributeExclusion = ui.CBox12->isChecked();
    v.excludeReadOnly = ui.CBox8->isChecked();
    v.excludeArchive = ui.CBox9->isChecked();
    v.excludeHidden = ui.CBox10->isChecked();
    v.excludeSystem = ui.CBox11->isChecked();
    v.excludeCompressed = ui.CBox13->isChecked();
    v.timeTolerance = ui.CBox31->isChecked();
    v.toleranceUnits = ui.Edit_sec->value();
    v.pauseMs = ui.TrBar->value();
    v.checkVolumeLabel = ui.CBox14->isChecked();
    v.volumeLabel = ui.Edit_volname->text().toStdString();
    v.memo = ui.Edit_Memo->text().toStdString();
    return v;
}

namespace {

// Checked before it joins the list, so the list reports no change of a check mark.
QTreeWidgetItem* ExclusionItem(const QString& path, bool checked) {
    auto* item = new QTreeWidgetItem(QStringList{path});
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

}  // namespace

// Adds one row at the end and leaves the existing rows in place, unlike ShowExclusionRows.
void AppendExclusionRow(QTreeWidget& list, const QString& path, bool checked) {
    list.addTopLevelItem(ExclusionItem(path, checked));
}

void ShowExclusionRows(QTreeWidget& list, const std::vector<common::ExclusionRow>& rows) {
    // clear() deletes the old items; with empty `rows` the list simply ends up empty.
    list.clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const common::ExclusionRow& row : rows)
        items.push_back(ExclusionItem(uishared::PathText(row.path), row.checked));
    list.addTopLevelItems(items);
}

}  // namespace hx::mainwin
