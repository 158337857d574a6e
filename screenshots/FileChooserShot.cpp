// The file chooser as the exclusion list's file command opens it, over a small sample folder.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <ctime>
#include <string>

#include "platform/FileTimes.h"
#include "screenshots/Shots.h"
#include "uishared/dialogs/FileChooser.h"

namespace {

using namespace hx;

// Creates a file of the given size and then sets its modification time. If the file cannot be
// opened, the function returns before either is done.
void Write(const QString& path, qint64 size, std::time_t mtime) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    // resize sets the length without writing any contents, so the 419430400-byte file costs no
    // data writing.
    file.resize(size);
    file.close();
    (void)platform::SetModificationTime(QFile::encodeName(path).toStdString(), timespec{mtime, 0});
}

constexpr std::time_t kT0 = 1797283371;  // 2026/12/15 06:22:51 +09:00

shots::RegisterShot chooser("file-chooser", [](shots::ShotContext& context) {
    QTemporaryDir sample;
    const QString root = sample.path() + QStringLiteral("/書類");
    QDir().mkpath(root + QStringLiteral("/見積書"));
    // Times count back from kT0 in whole days of 86400 seconds: this file is 3 days older,
    // memo.txt 40, the photo 200 and the subfolder 7.
    Write(root + QStringLiteral("/議事録.docx"), 48213, kT0 - 86400 * 3);
    Write(root + QStringLiteral("/売上集計.xlsx"), 419430400, kT0);
    Write(root + QStringLiteral("/memo.txt"), 1234, kT0 - 86400 * 40);
    Write(root + QStringLiteral("/写真.jpg"), 3145728, kT0 - 86400 * 200);
    (void)platform::SetModificationTime(
        QFile::encodeName(root + QStringLiteral("/見積書")).toStdString(),
        timespec{kT0 - 86400 * 7, 0});
    QFileDialog dialog(nullptr, QStringLiteral("バックアップ除外ファイル指定"), root,
                       QStringLiteral("すべてのファイル (*)"));
    // The mode and the accept label are set after this call, so if it set either of them, the
    // values given here replace its values.
    uishared::PrepareFileChooser(dialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("除外設定"));
    dialog.move(0, 0);
    dialog.show();
    // The dialog is shown, then allowed to settle for 1000 before the save, so that its folder
    // view has time to fill.
    shots::ShotContext::Settle(1000);
    context.SaveWidget(dialog, QStringLiteral("file-chooser"));
});

}  // namespace
