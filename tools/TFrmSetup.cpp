/*
 * Shows one check box for each of the desktop, send-to and startup shortcut places, each set from
 * its stored setting when the dialog opens. The create button walks the same places in the same
 * order: it makes or removes each shortcut as its box says, gathers any failures into one error
 * message, and writes all three choices to the store in one batch before beeping and closing.
 * kChoices ties each box, each place and each setting together, so the constructor and the click
 * handler stay in step.
 */
#include "tools/TFrmSetup.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>

#include "common/settings/HistorySettings.h"
#include "common/settings/SettingsChanges.h"
#include "common/settings/SettingsStore.h"
#include "ui_TFrmSetup.h"
#include "uishared/ToolHost.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::tools {

namespace {

struct Choice {
    // A pointer to a member of the generated form. `(*ui_).*box` picks out this dialog's own box
    // for the entry.
    QCheckBox* Ui::TFrmSetup::*box;
    ShortcutPlace place;
    const common::SettingDef& setting;
};

// The order of the entries sets the order in which failures are listed in the error message.
constexpr Choice kChoices[] = {
    {&Ui::TFrmSetup::CheckBox1, ShortcutPlace::Desktop, common::history::kDeskTop},
    {&Ui::TFrmSetup::CheckBox2, ShortcutPlace::SendTo, common::history::kSendTo},
    {&Ui::TFrmSetup::CheckBox3, ShortcutPlace::Startup, common::history::kStartUp},
};

}  // namespace

TFrmSetup::TFrmSetup(uishared::ToolHost& host, QString program)
    : QDialog(host.Window()),
      ui_(std::make_unique<Ui::TFrmSetup>()),
      host_(host),
      program_(std::move(program)) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A fixed frame, as large as the form or its contents ask.
    setFixedSize(size().expandedTo(minimumSizeHint()));
    // A setting that was never stored reads as false, so its box starts unchecked.
    for (const Choice& choice : kChoices)
        ((*ui_).*choice.box)->setChecked(host_.Store().ReadBool(choice.setting, false));
    connect(ui_->Button_create, &QPushButton::clicked, this, &TFrmSetup::Button_createClick);
    connect(ui_->Button_cancel, &QPushButton::clicked, this, &TFrmSetup::Button_cancelClick);
}

TFrmSetup::~TFrmSetup() = default;

void TFrmSetup::Button_createClick() {
    QStringList failures;
    common::SettingsChanges changes;
    for (const Choice& choice : kChoices) {
        const bool wanted = ((*ui_).*choice.box)->isChecked();
        const QString folder = ShortcutFolder(choice.place);
        // An empty reason means the place now matches the box. An unchecked box asks for the
        // shortcut to be removed.
        const QString reason = PlaceShortcut(choice.place, folder, program_, wanted);
        if (!reason.isEmpty())
            failures << QDir(folder).filePath(QString::fromUtf8(kShortcutFileName)) + '\n' + reason;
        // The choice is stored even when its shortcut failed, so the stored setting follows the
        // box rather than the outcome.
        changes.WriteBool(choice.setting, wanted);
    }
    if (!failures.isEmpty()) {
        host_.Dialogs().Message(
            this, QString::fromUtf8(kShortcutFailedText) + "\n\n" + failures.join("\n\n"),
            uishared::BoxIcon::Error);
    }
    // A store that cannot be written reports itself.
    (void)host_.Store().Apply(changes);
    // The desktop has a single beep.
    host_.WarnBeep();
    // The dialog closes after failures too, since they have already been reported.
    accept();
}

void TFrmSetup::Button_cancelClick() {
    reject();
}

std::unique_ptr<QDialog> MakeSetupWindow(uishared::ToolHost& host) {
    return std::make_unique<TFrmSetup>(host, QCoreApplication::applicationFilePath());
}

}  // namespace hx::tools
