#include "mainwin/ProgramPaths.h"

#include <QCoreApplication>
#include <QFile>

#include "common/paths/DataFolder.h"

namespace hx::mainwin {

QString ProgramFolder() {
    (void)common::MakeProgramFolder();
    return QFile::decodeName(QByteArray::fromStdString(common::ProgramFolder()));
}

QString ExecutableFolder() {
    return QCoreApplication::applicationDirPath() + '/';
}

}  // namespace hx::mainwin
