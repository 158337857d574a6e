#include "mainwin/commands/PatternPageCommands.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

#include "mainwin/OptionChangeCheck.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/pattern/PatternPageRules.h"
#include "platform/ErrorText.h"
#include "platform/Volumes.h"
#include "ui_TFrmMain.h"
#include "uishared/PathText.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::mainwin::commands {

PatternPageCommands::PatternPageCommands(TFrmMain& window)
    : volumes(&platform::SystemVolumes()), w_(window) {
    Ui::TFrmMain& ui = w_.ui();
    ui.EdtSedkazu->setWrapping(true);
    ConnectOptionChangeCheck(ui, this, [&ui] { ApplyOptionEnabling(ui); });
    ApplyOptionEnabling(ui);
    // The date is part of the option signature: a date picked is a change until it is picked
    // back.
    connect(ui.DateTimePicker, &QDateEdit::dateChanged, this, [this] { w_.OptionChangeCheck(); });
    connect(ui.Edt_jyogai_size, &QLineEdit::textEdited, this, [this] { SizeChanged(); });
    ui.Edt_jyogai_size->installEventFilter(this);
    connect(ui.SpbSedFolder, &QToolButton::clicked, this, [this, &ui] {
        ChooseFolder(QStringLiteral("ファイル世代を作るフォルダの指定"), *ui.EdtSedFolder);
    });
    connect(ui.Spb_del_dir, &QToolButton::clicked, this, [this, &ui] {
        ChooseFolder(QStringLiteral("削除ファイルの移動先を指定"), *ui.Edit_del_dir);
    });
    connect(ui.Spb_Vol, &QToolButton::clicked, this, [this] { ReadVolumeLabel(); });
}

void PatternPageCommands::SizeMessage() {
    w_.WarnBeep();
    w_.Services().dialogs.Message(&w_, QString::fromUtf8(kSizeMessage));
}

void PatternPageCommands::SizeChanged() {
    w_.MarkOptionsModified();
    if (SizeTextInvalid(w_.ui().Edt_jyogai_size->text())) SizeMessage();
}

void PatternPageCommands::SizeLeft() {
    QLineEdit& edit = *w_.ui().Edt_jyogai_size;
    if (!SizeTextInvalid(edit.text())) return;
    edit.setText(QString::fromUtf8(kSizeFallback));
    w_.MarkOptionsModified();
    SizeMessage();
}

bool PatternPageCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == w_.ui().Edt_jyogai_size && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) SizeLeft();
    }
    return QObject::eventFilter(watched, event);
}

void PatternPageCommands::ChooseFolder(const QString& caption, QLineEdit& edit) {
    uishared::TSHBrowseForFolderEx& browse = w_.SHBrowseForFolder();
    browse.Caption = caption;
    if (browse.Execute()) edit.setText(w_.BrowsedFolder);
}

void PatternPageCommands::ReadVolumeLabel() {
    const QTreeWidget& destinations = *w_.ui().ListView_sub;
    if (destinations.topLevelItemCount() == 0) return;
    const QString path = destinations.topLevelItem(0)->text(0);
    // A network share has no label to read here.
    if (path.isEmpty() || path.startsWith('\\') || path.startsWith(QStringLiteral("//"))) return;
    Result<platform::VolumeFacts> facts = volumes->Describe(uishared::PathBytes(path));
    if (!facts) {
        w_.Services().dialogs.Message(&w_,
                                      QString::fromStdString(platform::ErrorText(facts.error())),
                                      uishared::BoxIcon::Error);
        return;
    }
    w_.ui().Edit_volname->setText(QString::fromStdString(facts->label));
}

}  // namespace hx::mainwin::commands
