/*
 * Starts the desktop's opener as a watched child and reports its failures in error boxes.
 * OpenWithDesktop turns a URL into target bytes for StartDesktopOpener, which either reports a
 * failed start at once or hands the returned descriptor to WatchOpenerEnd. The watcher waits on
 * the event loop until that descriptor is readable, takes the opener's end once, and shows a box
 * only for an end that is not ok. The text builders are separate functions, so start failures and
 * opener failures keep one wording wherever they are shown.
 */
#include "uishared/dialogs/DesktopOpen.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <utility>

#include "platform/DesktopOpener.h"
#include "platform/ErrorText.h"
#include "platform/ProcessGroup.h"
#include "platform/Spawn.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::uishared {

namespace {

// The reason for each exit code the opener documents.
QString OpenerReason(const platform::ProgramEnd& end) {
    // A signalled end names the signal instead of giving a code.
    if (end.signalled) {
        return QStringLiteral("シグナル %1 で終了しました。")
            .arg(QString::fromStdString(platform::SignalName(end.code)));
    }
    // For example, code 3 gives the "no application for this kind of file" text, while a code the
    // opener does not document, such as 7, falls to the default and shows the bare number.
    switch (end.code) {
        case 1:
            return QStringLiteral("開くものの指定が正しくありません。");
        case 2:
            return QStringLiteral("ファイルがありません。");
        case 3:
            return QStringLiteral("この種類のファイルを開くアプリケーションが見つかりません。");
        case 4:
            return QStringLiteral("開くアプリケーションがエラーで終了しました。");
        case 5:
            return QStringLiteral("ファイルを読む権限がありません。");
        default:
            return QStringLiteral("終了コード %1 で終了しました。").arg(end.code);
    }
}

// Waits, without holding anything up, for the opener's end and says a failure in a box. Lives
// with the window that asked, or with the program when no window did.
void WatchOpenerEnd(DialogService& dialogs, QWidget* owner, int endFd, const QString& target) {
    // The notifier's parent: the asking window, so closing that window deletes the notifier with
    // it; otherwise the application object.
    QObject* life = owner ? static_cast<QObject*>(owner) : QCoreApplication::instance();
    auto* notifier = new QSocketNotifier(endFd, QSocketNotifier::Read, life);
    // Closed unread when the window goes first.
    std::shared_ptr<int> fd(new int(endFd), [](int* open) {
        // Drops the descriptor only while it is still held. The handler sets it to -1 when it
        // takes it, so this does nothing then; when the notifier dies without firing, the last
        // copy, held by the connected lambda, drops it here.
        if (*open >= 0) platform::DropProgramEnd(*open);
        delete open;
    });
    QObject::connect(
        notifier, &QSocketNotifier::activated, notifier,
        [&dialogs, notifier, fd, target, asker = QPointer<QWidget>(owner)] {
            // Disabled first, so the still readable descriptor cannot fire again before
            // deleteLater runs.
            notifier->setEnabled(false);
            notifier->deleteLater();
            const std::optional<platform::ProgramEnd> end =
                platform::TakeProgramEnd(std::exchange(*fd, -1));
            // Nothing could be taken, or the opener succeeded: no box.
            if (!end || end->ok()) return;
            dialogs.Message(
                asker,
                OpenerFailureText(QString::fromLatin1(platform::kDesktopOpener), target, *end),
                BoxIcon::Error);
        });
}

}  // namespace

bool OpenWithDesktop(DialogService& dialogs, QWidget* owner, const QUrl& url) {
    // A local path goes as its bytes in the file system's encoding; any other URL in its
    // percent-encoded form.
    const QByteArray target =
        url.isLocalFile() ? QFile::encodeName(url.toLocalFile()) : url.toEncoded();
    return StartDesktopOpener(dialogs, owner, target.toStdString());
}

bool StartDesktopOpener(DialogService& dialogs, QWidget* owner, const std::string& target,
                        const std::string& folder) {
    // On success the value is the descriptor from which the opener's end is read; otherwise the
    // error is an errno.
    const Result<int> started = platform::SpawnWatched(platform::kDesktopOpener, {target}, folder);
    if (!started) {
        ReportStartFailure(dialogs, owner, QString::fromLatin1(platform::kDesktopOpener),
                           started.error());
        return false;
    }
    // The target is decoded back only for the failure box text.
    WatchOpenerEnd(dialogs, owner, *started, QFile::decodeName(QByteArray::fromStdString(target)));
    return true;
}

void ReportStartFailure(DialogService& dialogs, QWidget* owner, const QString& program, int error) {
    dialogs.Message(owner, StartFailureText(program, error), BoxIcon::Error);
}

// The system's reason for `error` comes as local 8-bit text and is put on the line under the
// program's name.
QString StartFailureText(const QString& program, int error) {
    return QStringLiteral("「%1」を起動できませんでした。\n%2")
        .arg(program, QString::fromLocal8Bit(platform::ErrorText(error)));
}

QString OpenerFailureText(const QString& program, const QString& target,
                          const platform::ProgramEnd& end) {
    return QStringLiteral("「%1」で「%2」を開けませんでした。\n%3")
        .arg(program, target, OpenerReason(end));
}

}  // namespace hx::uishared
