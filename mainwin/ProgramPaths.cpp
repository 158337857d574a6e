/*
 * Gives the program's data folder after an attempt to make it, and the running executable's folder
 * with a trailing "/".
 */
#include "mainwin/ProgramPaths.h"

#include <QCoreApplication>
#include <QFile>

#include "common/paths/DataFolder.h"
#include "mainwin/PathText.h"

namespace hx::mainwin {

QString ProgramFolder() {
    (void)common::MakeProgramFolder();
    return PathText(common::ProgramFolder());
}

QString ExecutableFolder() {
    return QCoreApplication::applicationDirPath() + '/';
}

}  // namespace hx::mainwin
