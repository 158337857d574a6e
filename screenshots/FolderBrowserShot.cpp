// The folder browser as the item editor opens it on a field that names a folder of the home
// folder, over a few sample folders.
#include <QDir>

#include "screenshots/Shots.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/folderdlg/FolderBrowseDialog.h"

namespace {

using namespace hx;

shots::RegisterShot browser("folder-browser", [](shots::ShotContext& context) {
    const QString home = QDir::homePath();
    for (const char* folder :
         {"書類/見積書", "書類/議事録", "写真/2026", "バックアップ", ".config"})
        QDir().mkpath(home + '/' + QString::fromUtf8(folder));
    uishared::QtDialogService dialogs;
    uishared::FolderBrowseDialog dialog(
        nullptr, QStringLiteral("バックアップしたいフォルダを選択してください。"),
        QStringLiteral("/"), dialogs);
    dialog.SelectFolder(home + QStringLiteral("/書類"));
    dialog.move(0, 0);
    dialog.show();
    shots::ShotContext::Settle(1000);
    context.SaveWidget(dialog, QStringLiteral("folder-browser"));
});

}  // namespace
