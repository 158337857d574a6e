// The main window at the default size after a run, the deletion question that the run asks on
// the way, the pages of the pattern's options and the decryption page: the sandbox holds a small
// source folder and a destination with one file that the source no longer has.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include "screenshots/SandboxMainWindow.h"
#include "screenshots/Shots.h"
#include "ui_TFrmMain.h"

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// Source and destination folders under the sandbox's home, with a file to be sync-deleted;
// the options as `options` with sync on.
hx::common::Pattern SamplePattern(const hx::common::PatternOptionValues& options) {
    const QString home = QDir::homePath();
    Write(home + QStringLiteral("/文書/報告書.txt"), "report");
    Write(home + QStringLiteral("/文書/見積/2026年度.csv"), "a,b\n1,2\n");
    Write(home + QStringLiteral("/写真/旅行.jpg"), QByteArray(40000, 'x'));
    // The destination keeps the source's folders below it.
    Write(home + QStringLiteral("/バックアップ") + home + QStringLiteral("/文書/古いメモ.txt"),
          "old");
    hx::common::Pattern pattern;
    pattern.options = options;
    for (const QString& folder : {QStringLiteral("/文書/"), QStringLiteral("/写真/")}) {
        hx::common::SourceItemRow row;
        row.path = QFile::encodeName(home + folder).toStdString();
        pattern.sources.push_back(row);
    }
    hx::common::DestinationRow destination;
    destination.path = QFile::encodeName(home + QStringLiteral("/バックアップ")).toStdString();
    pattern.destinations.push_back(destination);
    pattern.options.sync = true;  // sync: the old note is offered for deletion
    return pattern;
}

// While the question is up: its picture with the window behind it, then "いいえ".
void AnswerDeletionQuestion(hx::shots::ShotContext& context, const QWidget& window) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
        QTimer::singleShot(100, [&context, &window] { AnswerDeletionQuestion(context, window); });
        return;
    }
    context.SaveScreen(QStringLiteral("deletion-question"),
                       window.frameGeometry().united(box->frameGeometry()));
    for (QAbstractButton* button : box->buttons()) {
        if (button->text().startsWith(QStringLiteral("いいえ"))) button->click();
    }
}

hx::shots::RegisterShot shot("main-window-after-run", [](hx::shots::ShotContext& context) {
    hx::shots::SandboxMainWindow sandbox;
    hx::mainwin::TFrmMain& window = *sandbox.window;
    window.show();
    hx::shots::ShotContext::Settle();
    window.ShowPattern(SamplePattern(window.CurrentPattern().options));
    window.UpdateRunActions();
    QTimer::singleShot(300, [&context, &window] { AnswerDeletionQuestion(context, window); });
    window.RunBackup(false);
    context.SaveWidget(window, QStringLiteral("main-window-after-run"));
    window.ui().PControl1->setCurrentWidget(window.ui().TSheet2);
    context.SaveWidget(window, QStringLiteral("pattern-options"));
    // The size and date exclusions, and the first-key field of the decryption page.
    window.ui().PControl2->setCurrentIndex(4);
    context.SaveWidget(window, QStringLiteral("pattern-options-exclusion2"));
    window.ui().PControl1->setCurrentWidget(window.ui().TSheet4);
    window.ui().Medit_crypt_key->setText(QStringLiteral("password"));
    window.ui().Edit_enc_firstkey->setText(QStringLiteral("5F4DCC3B5AA765D61D8327DEB882CF99"));
    context.SaveWidget(window, QStringLiteral("decryption-page"));
});

}  // namespace
