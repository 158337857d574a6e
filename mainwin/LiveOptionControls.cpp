/*
 * Reads the main form's option controls at call time, one getter per option: a boolean from each
 * control's checked state, the move folder as path bytes, the name masks as UTF-8 text, the
 * tolerance as the field's number and the exclusion date as seconds since the epoch.
 */
#include "mainwin/LiveOptionControls.h"

#include <QDateTime>
#include <QFile>

#include "ui_TFrmMain.h"
#include "uishared/PathText.h"

namespace hx::mainwin {

// Nothing is cached: each getter reports the control as the form shows it at the moment of the
// call.
bool LiveOptionControls::sync() const {
    return ui_.CBox15->isChecked();
}
bool LiveOptionControls::keepTree() const {
    return ui_.CBox22->isChecked();
}
bool LiveOptionControls::emptyFolders() const {
    return ui_.CBox21->isChecked();
}
bool LiveOptionControls::askBeforeDelete() const {
    return ui_.CBox16->isChecked();
}
bool LiveOptionControls::removeOrphanFolders() const {
    return ui_.CBox17->isChecked();
}
bool LiveOptionControls::deleteIgnoringAttributes() const {
    return ui_.CBox18->isChecked();
}
bool LiveOptionControls::moveOrphans() const {
    return ui_.CBox23->isChecked();
}
// The convert getters are independent: convertReadOnly and the rest report their control even when
// convertAttributes is off.
bool LiveOptionControls::convertAttributes() const {
    return ui_.CBox24->isChecked();
}
bool LiveOptionControls::convertReadOnly() const {
    return ui_.CBox25->isChecked();
}
bool LiveOptionControls::convertArchive() const {
    return ui_.CBox26->isChecked();
}
bool LiveOptionControls::convertHidden() const {
    return ui_.CBox28->isChecked();
}
bool LiveOptionControls::convertSystem() const {
    return ui_.CBox29->isChecked();
}
bool LiveOptionControls::convertCompressed() const {
    return ui_.CBox27->isChecked();
}
bool LiveOptionControls::attributeChangesCount() const {
    return ui_.CBox30->isChecked();
}
bool LiveOptionControls::timeTolerance() const {
    return ui_.CBox31->isChecked();
}
// Two separate getters: neither one is derived from the other, each reads its own button.
bool LiveOptionControls::generationsKeepNone() const {
    return ui_.RButton12->isChecked();
}
bool LiveOptionControls::generationsOverwriteOldest() const {
    return ui_.RButton13->isChecked();
}
bool LiveOptionControls::compressGenerations() const {
    return ui_.CBox_sedai_comp->isChecked();
}
bool LiveOptionControls::compareArchiveBit() const {
    return ui_.RButton_Archive->isChecked();
}
bool LiveOptionControls::clearArchiveBit() const {
    return ui_.CBox_Archive_clear->isChecked();
}
bool LiveOptionControls::dateExclusion() const {
    return ui_.CBox7->isChecked();
}
bool LiveOptionControls::excludeFromDate() const {
    // excludeFromDate and excludeBeforeDate read their buttons whether or not dateExclusion is on;
    // the getters do not combine them.
    return ui_.RButton10->isChecked();
}
bool LiveOptionControls::excludeBeforeDate() const {
    return ui_.RButton11->isChecked();
}
bool LiveOptionControls::attributeExclusion() const {
    return ui_.CBox12->isChecked();
}
// Like the date getters, the exclude getters report their control whatever attributeExclusion
// says.
bool LiveOptionControls::excludeReadOnly() const {
    return ui_.CBox8->isChecked();
}
bool LiveOptionControls::excludeArchive() const {
    return ui_.CBox9->isChecked();
}
bool LiveOptionControls::excludeHidden() const {
    return ui_.CBox10->isChecked();
}
bool LiveOptionControls::excludeSystem() const {
    return ui_.CBox11->isChecked();
}
bool LiveOptionControls::excludeCompressed() const {
    return ui_.CBox13->isChecked();
}

std::string LiveOptionControls::moveFolder() const {
    // A folder path: bytes as the file system names them.
    return uishared::PathBytes(ui_.Edit_del_dir->text());
}

std::string LiveOptionControls::nameMasks() const {
    // toStdString gives UTF-8, unlike moveFolder, which goes through PathBytes.
    return ui_.Edit_mask->text().toStdString();
}

int LiveOptionControls::toleranceUnits() const {
    // The field's whole-number value, read as it is, with no conversion.
    return ui_.Edit_sec->value();
}

std::time_t LiveOptionControls::exclusionDate() const {
    // Midnight, local time, at the start of the picked day: the time of day is always 0:00,
    // whatever the picker's time part.
    return QDateTime(ui_.DateTimePicker->date(), QTime(0, 0)).toSecsSinceEpoch();
}

}  // namespace hx::mainwin
