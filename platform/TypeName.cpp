/*
 * Names a path's type by the MIME comment that its extension matches, or by the directory type for
 * a folder. When neither gives a comment, it falls back to the upper-cased extension.
 */
#include "platform/TypeName.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace hx::platform {

QString TypeNameText(const QString& path) {
    QMimeDatabase database;
    QMimeType type = database.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    if (QFileInfo(path).isDir()) type = database.mimeTypeForName("inode/directory");
    if (type.isValid() && !type.isDefault() && !type.comment().isEmpty()) return type.comment();
    QString name = QFileInfo(path).fileName();
    int dot = name.lastIndexOf('.');
    // Only the text after the last dot counts, so "a.tar.gz" gives "GZ" and a name with no dot
    // gives an empty extension.
    return (dot >= 0 ? name.mid(dot + 1) : QString()).toUpper() + QStringLiteral(" ファイル");
}

}  // namespace hx::platform
