#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace hx::mainwin {

// The program's arguments, each compared exactly (letter case counts).
struct CommandLine {
    // Set by "-s" (true: the shown pattern) and "-sr" (false: the pattern list); the last wins.
    std::optional<bool> backupAtStartSingle;
    bool quitAfterStartRun = false;    // "-s" or "-sr"
    bool shutdownAfterRuns = false;    // "-e"
    bool logoffWithoutAsking = false;  // "-l"
    QStringList paths;                 // every other argument, in order
    // Arguments that begin with "-" and are no option: never taken for paths (a path that
    // begins with "-" is given as "./-name"). The program refuses to start with any.
    QStringList unknownOptions;
};

CommandLine ParseCommandLine(const QStringList& arguments);

// The usage line, ended with a line end.
const char* CommandLineUsage();

// The full form of a file or folder argument: absolute, "." and ".." resolved, symlinks
// kept as the user named them, and an existing folder ending in "/".
QString LongPathForm(const QString& argument);

}  // namespace hx::mainwin
