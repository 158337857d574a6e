// The item editor on both sides, and the new-folder dialog of the destination side.
#include <QLineEdit>
#include <QTabWidget>

#include "mainwin/itemedit/TFrmItemEdit.h"
#include "mainwin/itemedit/TFrmNewDir.h"
#include "screenshots/SandboxMainWindow.h"
#include "screenshots/Shots.h"
#include "ui_TFrmItemEdit.h"
#include "ui_TFrmNewDir.h"

namespace {

using hx::mainwin::TFrmItemEdit;

// Each picture gets a fresh sandbox. The item records are reset and then filled for one side: the
// destination gets the backup path, 4 in the last field and an empty key, and the source gets the
// home path, 2 and a key text.
void ShootEditor(hx::shots::ShotContext& context, bool destination, const QString& name) {
    hx::shots::SandboxMainWindow sandbox;
    hx::mainwin::TFrmMain& window = *sandbox.window;
    hx::engine::BaseRecords& records = window.Records();
    // Resetting first means that any record fields not set below start from reset values.
    hx::engine::ResetItemRecords(records);
    // The second field is the inverse of destination, so it is true only for the source editor.
    records.FileItem = {destination ? "/media/backup/毎日" : "/home/yamada/文書/",
                        !destination,
                        false,
                        "yamada",
                        "secret",
                        destination ? 4 : 2};
    records.CryptItem = {!destination, 1, destination ? "" : "5EBE2294ECD0E0F08EAB7690D2A6EE69"};
    // The last service passed to the editor is a callback that does nothing.
    TFrmItemEdit editor(&window, records, {sandbox.dialogs, window.Help(), sandbox.store, [] {}});
    editor.setWindowTitle(destination ? hx::mainwin::DestinationEditorCaption()
                                      : hx::mainwin::SourceEditorCaption());
    context.SaveWidget(editor, name);
}

hx::shots::RegisterShot source("item-editor-source", [](hx::shots::ShotContext& context) {
    ShootEditor(context, false, QStringLiteral("item-editor-source"));
});

hx::shots::RegisterShot destination("item-editor-destination", [](hx::shots::ShotContext& context) {
    ShootEditor(context, true, QStringLiteral("item-editor-destination"));
});

// The new-folder dialog needs no main window: it gets its own dialog service and an empty last
// argument, and its field is typed into directly.
hx::shots::RegisterShot newDir("new-folder-dialog", [](hx::shots::ShotContext& context) {
    hx::uishared::QtDialogService dialogs;
    hx::mainwin::TFrmNewDir dialog(nullptr, dialogs, {});
    dialog.ui().EdtNewDir->setText(QStringLiteral("/media/backup/2026年12月"));
    context.SaveWidget(dialog, QStringLiteral("new-folder-dialog"));
});

}  // namespace
