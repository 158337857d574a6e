/*
 * Builds the text of a desktop entry that launches the program, picks the folder each place keeps
 * such entries in, and writes or deletes that one file. DesktopEntryText quotes the program path
 * for Exec and then applies the value escapes to the whole line, so the two layers stack.
 * PlaceShortcut either hands off to WriteShortcut, which creates the folder and commits the file
 * through QSaveFile, or removes the file. Failures come back as text for the caller's box.
 */
#include "tools/DesktopShortcut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/ErrorText.h"
#include "platform/FileEntries.h"

namespace hx::tools {

QString ShortcutFolder(ShortcutPlace place) {
    switch (place) {
        case ShortcutPlace::Desktop:
            return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        case ShortcutPlace::SendTo:
            // The open-with entry goes among the applications, where its MimeType line gets it
            // offered for files and folders.
            return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        case ShortcutPlace::Startup:
            return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                   QStringLiteral("/autostart");
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

QString QuotedExecArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        // Example: /opt/a$b becomes "/opt/a\$b", quotes included.
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

QString EscapedEntryValue(const QString& value) {
    QString escaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == '\\')
            escaped += QStringLiteral("\\\\");
        else if (c == '\n')
            escaped += QStringLiteral("\\n");
        else if (c == '\t')
            escaped += QStringLiteral("\\t");
        else if (c == '\r')
            escaped += QStringLiteral("\\r");
        else if (c == ' ' && i == 0)
            escaped += QStringLiteral("\\s");
        else
            escaped += c;
    }
    return escaped;
}

QString DesktopEntryText(ShortcutPlace place, const QString& program) {
    // "%" starts a field code in Exec, so a literal one is doubled.
    QString exec = QuotedExecArgument(program).replace('%', QStringLiteral("%%"));
    // Appended after the doubling, so this field code keeps its single %.
    if (place == ShortcutPlace::SendTo) exec += QStringLiteral(" %F");
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Hozonix 2000\n");
    // The backslash that quoting added is doubled here, so the example above ends up as
    // Exec="/opt/a\\$b".
    text += QStringLiteral("Exec=") + EscapedEntryValue(exec) + '\n';
    text += QStringLiteral("Path=") + EscapedEntryValue(QFileInfo(program).absolutePath()) + '\n';
    if (place == ShortcutPlace::SendTo) {
        // Offered for any file or folder the user opens with another program, never listed
        // among the applications themselves.
        text += QStringLiteral("MimeType=inode/directory;application/octet-stream;\n");
        text += QStringLiteral("NoDisplay=true\n");
    }
    return text;
}

namespace {

QString Reason(int code) {
    return QString::fromStdString(platform::ErrorText(code));
}

QString WriteShortcut(ShortcutPlace place, const QString& folder, const QString& program) {
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error) return Reason(error.value());
    QSaveFile file(folder + '/' + QString::fromUtf8(kShortcutFileName));
    // QSaveFile writes to a temporary file until commit. Returning early discards it and leaves
    // any existing shortcut as it was.
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    file.write(DesktopEntryText(place, program).toUtf8());
    // Desktops start only entries that their owner may execute.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                             QFileDevice::ExeGroup | QFileDevice::ReadOther |
                             QFileDevice::ExeOther) ||
        !file.commit())
        return file.errorString();
    return {};
}

}  // namespace

QString PlaceShortcut(ShortcutPlace place, const QString& folder, const QString& program,
                      bool wanted) {
    if (wanted) return WriteShortcut(place, folder, program);
    const QByteArray path = QFile::encodeName(folder + '/' + QString::fromUtf8(kShortcutFileName));
    // ENOENT or ENOTDIR means there is no file to remove. Only other errors give a reason.
    if (Status removed = platform::RemoveFile(path.toStdString());
        !removed && removed.error() != ENOENT && removed.error() != ENOTDIR)
        return Reason(removed.error());
    return {};
}

}  // namespace hx::tools
