#include "mainwin/pattern/PatternPageRules.h"

#include <initializer_list>

#include "common/settings/DecimalText.h"
#include "ui_TFrmMain.h"

namespace hx::mainwin {

namespace {

void EnableAll(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* widget : widgets)
        widget->setEnabled(on);
}

}  // namespace

void ApplyOptionEnabling(Ui::TFrmMain& ui) {
    // The up-down controls of the generation count and the time tolerance are part of their
    // spin boxes, so they follow them.
    EnableAll({ui.EdtSedFolder, ui.SpbSedFolder, ui.EdtSedkazu, ui.RButton12, ui.RButton13,
               ui.CBox_sedai_comp, ui.Label_sedkazu, ui.Label_sedfolder},
              ui.CBox4->isChecked());
    EnableAll({ui.Edt_jyogai_size, ui.RButton8, ui.RButton9, ui.Label_kb}, ui.CBox6->isChecked());
    EnableAll({ui.DateTimePicker, ui.RButton10, ui.RButton11}, ui.CBox7->isChecked());
    EnableAll({ui.CBox8, ui.CBox9, ui.CBox10, ui.CBox11, ui.CBox13}, ui.CBox12->isChecked());
    EnableAll({ui.Edit_volname}, ui.CBox14->isChecked());
    const bool synchronise = ui.CBox15->isChecked();
    EnableAll({ui.CBox16, ui.CBox17, ui.CBox18, ui.CBox23}, synchronise);
    // Deleted files are either moved to a folder or asked about, never both.
    const bool moveDeleted = synchronise && ui.CBox23->isChecked();
    EnableAll({ui.Edit_del_dir, ui.Spb_del_dir}, moveDeleted);
    ui.CBox16->setEnabled(synchronise && !moveDeleted);
    EnableAll({ui.CBox25, ui.CBox26, ui.CBox27, ui.CBox28, ui.CBox29}, ui.CBox24->isChecked());
    EnableAll({ui.Edit_sec, ui.Label_sec, ui.Label_pm}, ui.CBox31->isChecked());
    ui.CBox_Archive_clear->setEnabled(ui.RButton_Archive->isChecked());
    ui.CBox30->setEnabled(!ui.RButton_Archive->isChecked());
}

bool SizeTextInvalid(const QString& text) {
    if (text.trimmed().isEmpty()) return false;
    return !common::ParseDecimalInt32(text.toStdString());
}

}  // namespace hx::mainwin
