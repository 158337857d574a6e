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
    int index = 1;
    for (QRadioButton* radio : radios) {
        radio->setAutoExclusive(false);
        radio->setChecked(index++ == chosen);
        radio->setAutoExclusive(true);
    }
}

int RadioGroupValue(Radios radios) {
    int index = 1;
    for (QRadioButton* radio : radios) {
        if (radio->isChecked()) return index;
        ++index;
    }
    return 0;
}

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

void ShowOptionValues(Ui::TFrmMain& ui, const common::PatternOptionValues& v) {
    ui.CBox1->setChecked(v.CBox1);
    ui.CBox2->setChecked(v.CBox2);
    ui.CBox3->setChecked(v.CBox3);
    SetRadioGroup({ui.RButton4, ui.RButton5, ui.RButton6, ui.RButton7, ui.RButton_Archive},
                  v.compareRule);
    ui.CBox30->setChecked(v.CBox30);
    ui.CBox_Archive_clear->setChecked(v.CBox_Archive_clear);
    SetRadioGroup({ui.RButton1, ui.RButton2, ui.RButton3}, v.nameCase);
    ui.CBox15->setChecked(v.CBox15);
    ui.CBox16->setChecked(v.CBox16);
    ui.CBox17->setChecked(v.CBox17);
    ui.CBox18->setChecked(v.CBox18);
    ui.CBox21->setChecked(v.CBox21);
    ui.CBox22->setChecked(v.CBox22);
    ui.CBox23->setChecked(v.CBox23);
    ui.Edit_del_dir->setText(uishared::PathText(v.Edit_del_dir));
    ui.CBox24->setChecked(v.CBox24);
    ui.CBox25->setChecked(v.CBox25);
    ui.CBox26->setChecked(v.CBox26);
    ui.CBox28->setChecked(v.CBox28);
    ui.CBox29->setChecked(v.CBox29);
    ui.CBox27->setChecked(v.CBox27);
    ui.CBox4->setChecked(v.CBox4);
    ui.EdtSedFolder->setText(uishared::PathText(v.EdtSedFolder));
    ui.EdtSedkazu->setValue(v.EdtSedkazu);
    SetRadioGroup({ui.RButton12, ui.RButton13}, v.generationLimit);
    ui.CBox_sedai_comp->setChecked(v.CBox_sedai_comp);
    ui.EdtFileExt->setText(Text(v.EdtFileExt));
    ui.Edit_mask->setText(Text(v.Edit_mask));
    ui.Lvexc->clear();
    for (const common::ExclusionRow& row : v.Lvexc)
        AppendExclusionRow(*ui.Lvexc, uishared::PathText(row.path), row.checked);
    ui.CBox5->setChecked(v.CBox5);
    ui.CBox6->setChecked(v.CBox6);
    ui.Edt_jyogai_size->setText(Text(v.Edt_jyogai_size));
    SetRadioGroup({ui.RButton8, ui.RButton9}, v.sizeMode);
    ui.CBox7->setChecked(v.CBox7);
    const common::LocalDateTime& d = v.DateTimePicker;
    ui.DateTimePicker->setDate(QDate(d.year, d.month, d.day));
    SetRadioGroup({ui.RButton10, ui.RButton11}, v.dateDirection);
    ui.CBox12->setChecked(v.CBox12);
    ui.CBox8->setChecked(v.CBox8);
    ui.CBox9->setChecked(v.CBox9);
    ui.CBox10->setChecked(v.CBox10);
    ui.CBox11->setChecked(v.CBox11);
    ui.CBox13->setChecked(v.CBox13);
    ui.CBox31->setChecked(v.CBox31);
    ui.Edit_sec->setValue(v.Edit_sec);
    ui.TrBar->setValue(v.TrBar);
    ui.CBox14->setChecked(v.CBox14);
    ui.Edit_volname->setText(Text(v.Edit_volname));
    ui.Edit_Memo->setText(Text(v.Edit_Memo));
    // What the shown options switch on or off follows them at once.
    ApplyOptionEnabling(ui);
}

common::PatternOptionValues ReadOptionValues(const Ui::TFrmMain& ui) {
    common::PatternOptionValues v;
    v.CBox1 = ui.CBox1->isChecked();
    v.CBox2 = ui.CBox2->isChecked();
    v.CBox3 = ui.CBox3->isChecked();
    v.compareRule =
        RadioGroupValue({ui.RButton4, ui.RButton5, ui.RButton6, ui.RButton7, ui.RButton_Archive});
    v.CBox30 = ui.CBox30->isChecked();
    v.CBox_Archive_clear = ui.CBox_Archive_clear->isChecked();
    v.nameCase = RadioGroupValue({ui.RButton1, ui.RButton2, ui.RButton3});
    v.CBox15 = ui.CBox15->isChecked();
    v.CBox16 = ui.CBox16->isChecked();
    v.CBox17 = ui.CBox17->isChecked();
    v.CBox18 = ui.CBox18->isChecked();
    v.CBox21 = ui.CBox21->isChecked();
    v.CBox22 = ui.CBox22->isChecked();
    v.CBox23 = ui.CBox23->isChecked();
    v.Edit_del_dir = uishared::PathBytes(ui.Edit_del_dir->text());
    v.CBox24 = ui.CBox24->isChecked();
    v.CBox25 = ui.CBox25->isChecked();
    v.CBox26 = ui.CBox26->isChecked();
    v.CBox28 = ui.CBox28->isChecked();
    v.CBox29 = ui.CBox29->isChecked();
    v.CBox27 = ui.CBox27->isChecked();
    v.CBox4 = ui.CBox4->isChecked();
    v.EdtSedFolder = uishared::PathBytes(ui.EdtSedFolder->text());
    v.EdtSedkazu = ui.EdtSedkazu->value();
    v.generationLimit = RadioGroupValue({ui.RButton12, ui.RButton13});
    v.CBox_sedai_comp = ui.CBox_sedai_comp->isChecked();
    v.EdtFileExt = ui.EdtFileExt->text().toStdString();
    v.Edit_mask = ui.Edit_mask->text().toStdString();
    for (int i = 0; i < ui.Lvexc->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ui.Lvexc->topLevelItem(i);
        v.Lvexc.push_back({item->checkState(0) == Qt::Checked, uishared::PathBytes(item->text(0))});
    }
    v.CBox5 = ui.CBox5->isChecked();
    v.CBox6 = ui.CBox6->isChecked();
    v.Edt_jyogai_size = ui.Edt_jyogai_size->text().toStdString();
    v.sizeMode = RadioGroupValue({ui.RButton8, ui.RButton9});
    v.CBox7 = ui.CBox7->isChecked();
    QDate date = ui.DateTimePicker->date();
    v.DateTimePicker = {date.year(), date.month(), date.day(), 0, 0, 0};
    v.dateDirection = RadioGroupValue({ui.RButton10, ui.RButton11});
    v.CBox12 = ui.CBox12->isChecked();
    v.CBox8 = ui.CBox8->isChecked();
    v.CBox9 = ui.CBox9->isChecked();
    v.CBox10 = ui.CBox10->isChecked();
    v.CBox11 = ui.CBox11->isChecked();
    v.CBox13 = ui.CBox13->isChecked();
    v.CBox31 = ui.CBox31->isChecked();
    v.Edit_sec = ui.Edit_sec->value();
    v.TrBar = ui.TrBar->value();
    v.CBox14 = ui.CBox14->isChecked();
    v.Edit_volname = ui.Edit_volname->text().toStdString();
    v.Edit_Memo = ui.Edit_Memo->text().toStdString();
    return v;
}

void AppendExclusionRow(QTreeWidget& list, const QString& path, bool checked) {
    // Checked before it joins the list, so the list reports no change of a check mark.
    auto* item = new QTreeWidgetItem(QStringList{path});
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    list.addTopLevelItem(item);
}

}  // namespace hx::mainwin
