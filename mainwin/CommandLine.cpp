/*
 * Sorts the arguments into options and paths in one pass, and turns a path argument into absolute
 * form.
 */
#include "mainwin/CommandLine.h"

#include <QDir>
#include <QFileInfo>

namespace hx::mainwin {

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    for (const QString& argument : arguments) {
        // "-s -sr" leaves backupAtStartSingle false: the later of the two overwrites it.
        if (argument == QLatin1String("-s") || argument == QLatin1String("-sr")) {
            line.backupAtStartSingle = argument == QLatin1String("-s");
            line.quitAfterStartRun = true;
        } else if (argument == QLatin1String("-e")) {
            line.shutdownAfterRuns = true;
        } else if (argument == QLatin1String("-l")) {
            line.logoffWithoutAsking = true;
        } else if (argument.startsWith('-')) {
            line.unknownOptions << argument;
        } else {
            line.paths << argument;
        }
    }
    return line;
}

const char* CommandLineUsage() {
    return "usage: hx2000 [-s | -sr] [-e] [-l] [file or folder ...]"
           " (a path that begins with \"-\" is given as ./-name)\n";
}

QString LongPathForm(const QString& argument) {
    // cleanPath resolves "." and ".." as text, without following links: "a/../b" from /home/u
    // gives /home/u/b.
    QString path = QDir::cleanPath(QFileInfo(argument).absoluteFilePath());
    // Only an existing folder gets the "/"; a missing path stays as it is.
    if (QFileInfo(path).isDir() && !path.endsWith('/')) path += '/';
    return path;
}

}  // namespace hx::mainwin
