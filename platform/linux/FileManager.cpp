#include "platform/FileManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QStringList>
#include <QUrl>

namespace hx::platform {

// Asks the file manager on the session bus to show a path's properties, and does nothing when
// there is no bus.
void ShowItemProperties(const std::string& path) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItemProperties"));
    // decodeName turns the raw bytes into a QString by the local file name encoding, and the URI
    // is then sent percent-encoded.
    const QUrl uri = QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path)));
    call << QStringList{QString::fromLatin1(uri.toEncoded())} << QString();
    // NoBlock returns at once, so any reply or error is ignored.
    bus.call(call, QDBus::NoBlock);
}

}  // namespace hx::platform
