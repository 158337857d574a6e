#include "mainwin/DroppedFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace hx::mainwin {

QStringList DroppedSourcePaths(const QMimeData& data) {
    QStringList paths;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile()) continue;
        QString path = url.toLocalFile();
        // A name that is not valid in the system's encoding would come back as other bytes,
        // naming a file that does not exist; it is left out rather than listed wrongly.
        QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (path.isEmpty() || QFile::encodeName(QFile::decodeName(bytes)) != bytes) continue;
        // A folder is listed with its separator, so its contents are backed up below it.
        if (QFileInfo(path).isDir() && !path.endsWith('/')) path += '/';
        paths << path;
    }
    return paths;
}

void AddDroppedSources(const QStringList& paths, DroppedSourceSink& sink) {
    for (const QString& path : paths) {
        sink.ProcessPendingMessages();
        sink.AddSourceItem(path);
    }
}

}  // namespace hx::mainwin
