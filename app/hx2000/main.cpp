#include <QApplication>
#include <QStringList>

#include "mainwin/ProgramBlock.h"
#include "mainwin/dialogs/ApplicationSetup.h"
#include "mainwin/dialogs/DialogService.h"

int main(int argc, char** argv) {
    // Our arguments as given: Qt takes options such as "-style" out of argv.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    hx::mainwin::ChooseHeadlessPlatform();
    QApplication application(argc, argv);
    hx::mainwin::SetUpApplication(application);
    hx::mainwin::QtDialogService dialogs;
    return hx::mainwin::RunMainProgram(arguments, dialogs);
}
