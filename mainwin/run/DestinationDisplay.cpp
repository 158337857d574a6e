/*
 * Fills the first row of the destination list with its free space and file system, reading the
 * unit from the settings and passing the window's mail record, which unit 1 updates.
 */
#include "mainwin/run/DestinationDisplay.h"

#include <QTreeWidget>

#include "common/settings/SettingsStore.h"
#include "common/settings/ViewSettings.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/run/DestinationChecks.h"
#include "ui_TFrmMain.h"
#include "uishared/PathText.h"

namespace hx::mainwin::run {

namespace {

// The "Settings" integer FreeDisk: 1 bytes, 2 megabytes.
int FreeDiskUnit(const common::SettingsStore& store, Ui::TFrmMain& ui) {
    int unit = store.ReadInteger(common::view::kFreeDisk, 1);
    // Only the two known units tick a menu command; any other stored value passes through with no
    // tick and shows bytes.
    if (unit == 1 || unit == 2) {
        ui.Action_FreeDisk_Byte->setChecked(unit == 1);
        ui.Action_FreeDisk_MByte->setChecked(unit == 2);
    }
    return unit;
}

}  // namespace

void ShowDestinationRow(TFrmMain& window, const platform::Volumes& volumes) {
    QTreeWidgetItem* row = window.ui().ListView_sub->topLevelItem(0);
    if (!row) return;
    DestinationColumns columns = ShowDestinationFreeSpace(
        FreeDiskUnit(window.Services().store, window.ui()), uishared::PathBytes(row->text(0)),
        volumes, window.Records().MailMsg);
    row->setText(1, QString::fromStdString(columns.freeSpace));
    row->setText(2, QString::fromStdString(columns.fileSystem));
}

}  // namespace hx::mainwin::run
