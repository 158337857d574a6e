/*
 * Starts the hxopt SQL tool in the same order as hx2000: limits as errors, the arguments read
 * before the QApplication is built, then the application set up, with SqlToolMain's result
 * becoming the exit code.
 */
#include <QApplication>
#include <QStringList>

#include "platform/ProcessLimits.h"
#include "sqltool/SqlToolMain.h"
#include "uishared/dialogs/ApplicationSetup.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/dialogs/ProgramStart.h"

int main(int argc, char** argv) {
    hx::platform::MeetLimitsAsErrors();
    return hx::uishared::RunWithinLimits("hxopt", [&] {
        const QStringList arguments = hx::uishared::ProgramArguments(argc, argv);
        hx::uishared::ChooseHeadlessPlatform();
        QApplication application(argc, argv);
        hx::uishared::SetUpApplication(application);
        hx::uishared::QtDialogService dialogs;
        return hx::sqltool::SqlToolMain(arguments, dialogs);
    });
}
