// Every start of the program makes a missing start list, which the start-up chooser offers.
#include <gtest/gtest.h>

#include <QFile>
#include <QTimer>

#include "mainwin/ProgramBlock.h"
#include "mainwin/TFrmMain.h"
#include "tests/support/TempDir.h"
#include "tests/uishared/ScriptedDialogs.h"
#include "tools/TFrm_boot.h"
#include "uishared/ProgramPaths.h"

namespace hx {
namespace {

std::string BootList() {
    return QFile::encodeName(uishared::ProgramFolder()).toStdString() + "hxboot.pat";
}

// Runs the program twice, once with no start list and once with one already written, and each time
// expects the file to be there afterwards with exactly the content it had before, empty for the
// missing one.
TEST(BootListAtStart, AMissingListIsMadeEmptyAndAnExistingOneKept) {
    for (const std::string& content :
         {std::string(), std::string("Hozonix2000 Boot File\r\nTrue\r\n")}) {
        if (content.empty())
            QFile::remove(QFile::decodeName(BootList().c_str()));
        else
            test::WriteFile(BootList(), content);
        test::ScriptedDialogs dialogs;
        mainwin::ProgramTools plugged;
        // Start-list tool the program plugs in, made over the program folder where the list is
        // looked for.
        plugged.makeStartList = [] {
            return std::make_unique<tools::TFrm_boot>(uishared::ProgramFolder());
        };
        const int status =
            mainwin::RunMainProgram({}, dialogs, plugged, [](mainwin::TFrmMain& window) {
                // Closes the window as soon as the event loop runs, so the run ends without user
                // input.
                QTimer::singleShot(0, &window, [&window] { window.close(); });
            });
        EXPECT_EQ(status, 0);
        ASSERT_TRUE(QFile::exists(QFile::decodeName(BootList().c_str())));
        EXPECT_EQ(test::ReadFile(BootList()), content);
    }
}

}  // namespace
}  // namespace hx
