#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "platform/Result.h"

// The script file the SQL client reads its statement from, and how the client is called.
namespace hx::sqltool {

inline constexpr const char* kScriptFileName = "hxoptsql.sql";

// Writes `statement` as the script's one line, CP932 with CR LF, or UTF-8 with a byte-order
// mark when CP932 cannot hold it, so no name is silently changed. Gives the code page the
// client must read it in: "i:932" or "i:65001".
[[nodiscard]] Result<QString> WriteSqlScript(const std::string& path, const std::string& statement);

// The client's arguments: the script, the login, no "$(" substitution, the script's code page.
// The password is never one of them: it travels in the client's environment.
QStringList ClientArguments(const QString& script, const QString& login, const QString& codePage);

// The program for the client path as typed: a text with "/" names a file, anything else is
// looked up on PATH. Empty when there is no such file.
QString ResolveClient(const QString& typed);

}  // namespace hx::sqltool
