/*
 * Turns the data folder and the executable's directory into QString paths ending in "/", making
 * the data folder first and ignoring a failure to.
 */
#include "uishared/ProgramPaths.h"

#include <QCoreApplication>
#include <QFile>

#include "common/paths/DataFolder.h"
#include "uishared/PathText.h"

namespace hx::uishared {

QString ProgramFolder() {
    (void)common::MakeProgramFolder();
    return PathText(common::ProgramFolder());
}

QString ExecutableFolder() {
    return QCoreApplication::applicationDirPath() + '/';
}

}  // namespace hx::uishared
