/*
 * Starts the hx2000 main program. main turns process limits into errors, then inside
 * RunWithinLimits it reads the arguments, picks the platform, and builds and sets up the
 * QApplication and a Qt dialog service. It then runs the main window with the tool windows that
 * ToolWindowsOf plugs in. The dialog service lives on main's stack until RunMainProgram returns,
 * and the start-up pattern chooser keeps a reference to it.
 */
#include <QApplication>
#include <QClipboard>
#include <QStringList>

#include "mainwin/ProgramBlock.h"
#include "platform/ProcessLimits.h"
#include "tools/TAboutBox.h"
#include "tools/TFrmClip.h"
#include "tools/TFrmDel.h"
#include "tools/TFrmOption.h"
#include "tools/TFrmSedTool.h"
#include "tools/TFrmSetup.h"
#include "tools/TFrmSize.h"
#include "tools/TFrmWiz.h"
#include "tools/TFrm_boot.h"
#include "uishared/ProgramPaths.h"
#include "uishared/dialogs/ApplicationSetup.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/dialogs/ProgramStart.h"

namespace hx {
namespace {

// The tool windows, plugged into the main window here so that the window layer needs none.
mainwin::ProgramTools ToolWindowsOf(uishared::DialogService& dialogs) {
    mainwin::ProgramTools plugged;
    plugged.windows.option = tools::MakeOptionWindow;
    plugged.windows.setup = tools::MakeSetupWindow;
    plugged.windows.fileSize = tools::MakeSizeWindow;
    plugged.windows.sedTool = tools::TFrmSedTool::Make;
    plugged.windows.delTool = tools::TFrmDel::Make;
    plugged.windows.version = tools::TAboutBox::Make;
    plugged.windows.wizard = [](uishared::ToolHost& host) {
        return std::make_unique<tools::TFrmWiz>(host);
    };
    // This captures the dialog service by reference, so the chooser may only be called while the
    // service given to ToolWindowsOf still exists.
    plugged.chooseStartupPattern = [&dialogs](QWidget* owner) {
        return tools::ChooseStartupPattern(dialogs, uishared::ProgramFolder(), owner);
    };
    plugged.makeClip = [](uishared::ToolHost& host) {
        // The clipboard is looked up when the factory runs, which is after the QApplication
        // exists.
        return std::make_unique<tools::TFrmClip>(host, QGuiApplication::clipboard());
    };
    plugged.makeStartList = [] {
        return std::make_unique<tools::TFrm_boot>(uishared::ProgramFolder());
    };
    return plugged;
}

}  // namespace
}  // namespace hx

int main(int argc, char** argv) {
    hx::platform::MeetLimitsAsErrors();
    return hx::uishared::RunWithinLimits("hx2000", [&] {
        // The arguments are taken before the QApplication is built, because its constructor may
        // strip the Qt options it recognizes from argc and argv.
        const QStringList arguments = hx::uishared::ProgramArguments(argc, argv);
        hx::uishared::ChooseHeadlessPlatform();
        QApplication application(argc, argv);
        hx::uishared::SetUpApplication(application);
        hx::uishared::QtDialogService dialogs;
        return hx::mainwin::RunMainProgram(arguments, dialogs, hx::ToolWindowsOf(dialogs));
    });
}
