#include <QApplication>
#include <QStringList>

#include "mainwin/dialogs/ApplicationSetup.h"
#include "mainwin/dialogs/DialogService.h"
#include "mainwin/dialogs/ProgramStart.h"
#include "sqltool/SqlToolMain.h"

int main(int argc, char** argv) {
    const QStringList arguments = hx::mainwin::ProgramArguments(argc, argv);
    hx::mainwin::ChooseHeadlessPlatform();
    QApplication application(argc, argv);
    hx::mainwin::SetUpApplication(application);
    hx::mainwin::QtDialogService dialogs;
    return hx::sqltool::SqlToolMain(arguments, dialogs);
}
