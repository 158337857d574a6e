#include "mainwin/LiveOptionControls.h"

#include <QDateTime>
#include <QFile>

#include "ui_TFrmMain.h"
#include "uishared/PathText.h"

namespace hx::mainwin {

bool LiveOptionControls::CBox15() const {
    return ui_.CBox15->isChecked();
}
bool LiveOptionControls::CBox22() const {
    return ui_.CBox22->isChecked();
}
bool LiveOptionControls::CBox21() const {
    return ui_.CBox21->isChecked();
}
bool LiveOptionControls::CBox16() const {
    return ui_.CBox16->isChecked();
}
bool LiveOptionControls::CBox17() const {
    return ui_.CBox17->isChecked();
}
bool LiveOptionControls::CBox18() const {
    return ui_.CBox18->isChecked();
}
bool LiveOptionControls::CBox23() const {
    return ui_.CBox23->isChecked();
}
bool LiveOptionControls::CBox24() const {
    return ui_.CBox24->isChecked();
}
bool LiveOptionControls::CBox25() const {
    return ui_.CBox25->isChecked();
}
bool LiveOptionControls::CBox26() const {
    return ui_.CBox26->isChecked();
}
bool LiveOptionControls::CBox28() const {
    return ui_.CBox28->isChecked();
}
bool LiveOptionControls::CBox29() const {
    return ui_.CBox29->isChecked();
}
bool LiveOptionControls::CBox27() const {
    return ui_.CBox27->isChecked();
}
bool LiveOptionControls::CBox30() const {
    return ui_.CBox30->isChecked();
}
bool LiveOptionControls::CBox31() const {
    return ui_.CBox31->isChecked();
}
bool LiveOptionControls::RButton12() const {
    return ui_.RButton12->isChecked();
}
bool LiveOptionControls::RButton13() const {
    return ui_.RButton13->isChecked();
}
bool LiveOptionControls::CBox_sedai_comp() const {
    return ui_.CBox_sedai_comp->isChecked();
}
bool LiveOptionControls::RButton_Archive() const {
    return ui_.RButton_Archive->isChecked();
}
bool LiveOptionControls::CBox_Archive_clear() const {
    return ui_.CBox_Archive_clear->isChecked();
}
bool LiveOptionControls::CBox7() const {
    return ui_.CBox7->isChecked();
}
bool LiveOptionControls::RButton10() const {
    return ui_.RButton10->isChecked();
}
bool LiveOptionControls::RButton11() const {
    return ui_.RButton11->isChecked();
}
bool LiveOptionControls::CBox12() const {
    return ui_.CBox12->isChecked();
}
bool LiveOptionControls::CBox8() const {
    return ui_.CBox8->isChecked();
}
bool LiveOptionControls::CBox9() const {
    return ui_.CBox9->isChecked();
}
bool LiveOptionControls::CBox10() const {
    return ui_.CBox10->isChecked();
}
bool LiveOptionControls::CBox11() const {
    return ui_.CBox11->isChecked();
}
bool LiveOptionControls::CBox13() const {
    return ui_.CBox13->isChecked();
}

std::string LiveOptionControls::Edit_del_dir() const {
    // A folder path: bytes as the file system names them.
    return uishared::PathBytes(ui_.Edit_del_dir->text());
}

std::string LiveOptionControls::Edit_mask() const {
    return ui_.Edit_mask->text().toStdString();
}

int LiveOptionControls::UpDown_Edit_sec() const {
    return ui_.Edit_sec->value();
}

std::time_t LiveOptionControls::DateTimePicker() const {
    return QDateTime(ui_.DateTimePicker->date(), QTime(0, 0)).toSecsSinceEpoch();
}

}  // namespace hx::mainwin
