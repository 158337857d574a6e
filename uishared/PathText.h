#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

// Paths are bytes below the windows and text inside them: the file system's own encoding
// decides, so a name converts back to exactly the bytes it came from.
namespace hx::uishared {

inline QString PathText(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

inline std::string PathBytes(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

}  // namespace hx::uishared
