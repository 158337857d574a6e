#include "uishared/dialogs/DesktopOpen.h"

#include <QFile>
#include <QUrl>

#include "platform/DesktopOpener.h"
#include "platform/ErrorText.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::uishared {

bool OpenWithDesktop(DialogService& dialogs, QWidget* owner, const QUrl& url) {
    const QByteArray target =
        url.isLocalFile() ? QFile::encodeName(url.toLocalFile()) : url.toEncoded();
    const Status opened = platform::OpenWithDesktop(target.toStdString());
    if (opened) return true;
    ReportStartFailure(dialogs, owner, QString::fromLatin1(platform::kDesktopOpener),
                       opened.error());
    return false;
}

void ReportStartFailure(DialogService& dialogs, QWidget* owner, const QString& program, int error) {
    dialogs.Message(owner, StartFailureText(program, error), BoxIcon::Error);
}

QString StartFailureText(const QString& program, int error) {
    return QStringLiteral("「%1」を起動できませんでした。\n%2")
        .arg(program, QString::fromLocal8Bit(platform::ErrorText(error)));
}

}  // namespace hx::uishared
