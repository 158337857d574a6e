/*
 * Splits a chosen pattern file name into folder and name, cutting only a three-character
 * extension. It also checks that the pattern file exists or can be created, by opening it for
 * appending or as a new file, without writing anything.
 */
#include "mainwin/pattern/PatternFileName.h"

#include <QFile>
#include <QFileInfo>

namespace hx::mainwin {

std::optional<PatternFileParts> SplitPatternFile(const QString& chosen) {
    const QFileInfo info(chosen);
    QString name = info.fileName();
    // Example: "p.hxp" is longer than 4, has "." at index 1, and "hxp" holds no dot, so it becomes
    // "p"; ".hxp" is only 4 long and stays as it is.
    if (name.size() > 4 && name[name.size() - 4] == '.' && !name.right(3).contains('.')) {
        name.chop(4);
    }
    if (name.isEmpty()) return std::nullopt;
    QString folder = info.path();
    if (!folder.endsWith('/')) folder += '/';
    return PatternFileParts{folder, name};
}

std::optional<QString> EnsurePatternFile(const QString& path) {
    QFile file(path);
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        return path + QStringLiteral("\nファイルではありません。");
    }
    // Appending proves the file can be written later without touching a byte of it.
    const QIODevice::OpenMode mode = info.exists() ? QIODevice::WriteOnly | QIODevice::Append
                                                   : QIODevice::WriteOnly | QIODevice::NewOnly;
    if (!file.open(mode)) return path + '\n' + file.errorString();
    file.close();
    return std::nullopt;
}

}  // namespace hx::mainwin
