/*
 * Helpers for one client call: ResolveClient finds the program, WriteSqlScript writes a statement
 * and yields the code-page argument, and ClientArguments puts script, login and that code page
 * together.
 */
#include "sqltool/run/SqlScript.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "platform/TextFile.h"

namespace hx::sqltool {

Result<QString> WriteSqlScript(const std::string& path, const std::string& statement) {
    auto written = platform::WriteTextFile(path, {statement});
    if (!written.ok()) return written.status();
    // Any encoding other than Cp932 reported by WriteTextFile gets the UTF-8 code page.
    return *written == platform::TextEncoding::Cp932 ? QStringLiteral("i:932")
                                                     : QStringLiteral("i:65001");
}

QStringList ClientArguments(const QString& script, const QString& login, const QString& codePage) {
    return {QStringLiteral("-i"), script,  QStringLiteral("-U"), login, QStringLiteral("-x"),
            QStringLiteral("-f"), codePage};
}

QString ResolveClient(const QString& typed) {
    if (typed.isEmpty()) return {};
    // A bare name is searched on PATH, which gives empty when it is not found.
    if (!typed.contains(QLatin1Char('/'))) return QStandardPaths::findExecutable(typed);
    return QFileInfo(typed).isFile() ? typed : QString();
}

}  // namespace hx::sqltool
