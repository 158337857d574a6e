#include "mainwin/OptionChangeCheck.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

#include "ui_TFrmMain.h"

namespace hx::mainwin {

void ConnectOptionChangeCheck(Ui::TFrmMain& ui, QObject* context, std::function<void()> check) {
    // Every button whose mark is saved with the pattern: the attribute exclusions and the
    // generation limit included, since their lines are part of the signature too.
    const QList<QAbstractButton*> buttons = {
        ui.CBox1,           ui.CBox2,     ui.CBox3,     ui.CBox4,     ui.CBox5,
        ui.CBox6,           ui.CBox7,     ui.CBox8,     ui.CBox9,     ui.CBox10,
        ui.CBox11,          ui.CBox12,    ui.CBox13,    ui.CBox14,    ui.CBox15,
        ui.CBox16,          ui.CBox17,    ui.CBox18,    ui.CBox21,    ui.CBox22,
        ui.CBox23,          ui.CBox24,    ui.CBox25,    ui.CBox26,    ui.CBox27,
        ui.CBox28,          ui.CBox29,    ui.CBox30,    ui.CBox31,    ui.CBox_Archive_clear,
        ui.CBox_sedai_comp, ui.RButton1,  ui.RButton2,  ui.RButton3,  ui.RButton4,
        ui.RButton5,        ui.RButton6,  ui.RButton7,  ui.RButton8,  ui.RButton9,
        ui.RButton10,       ui.RButton11, ui.RButton12, ui.RButton13, ui.RButton_Archive};
    // `toggled`, not `clicked`: a click is only one of the ways a mark changes.
    for (QAbstractButton* button : buttons)
        QObject::connect(button, &QAbstractButton::toggled, context, [check] { check(); });
    for (QLineEdit* edit : {ui.Edit_del_dir, ui.EdtSedFolder, ui.EdtFileExt, ui.Edit_mask,
                            ui.Edit_volname, ui.Edit_Memo}) {
        QObject::connect(edit, &QLineEdit::textChanged, context, [check] { check(); });
    }
    QObject::connect(ui.TrBar, &QSlider::valueChanged, context, [check] { check(); });
    for (QSpinBox* upDown : {ui.EdtSedkazu, ui.Edit_sec})
        QObject::connect(upDown, &QSpinBox::valueChanged, context, [check] { check(); });
}

}  // namespace hx::mainwin
