/*
 * Tests how the main window's commands open the tool windows supplied through
 * MainWindowServices.tools. The fixture's TestTool factory counts creations, records the host and
 * keeps a guarded pointer to each dialog. dialogs.onModal stands in for the modal run and notes
 * the position and size each dialog was shown at. MakeWindowWith lets a test fill in factories
 * before the window is built, then moves and shows the window. Because it records the window's
 * position, expected tool positions can be given as offsets from it.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QPointer>

#include "mainwin/PatternLists.h"
#include "mainwin/commands/ToolWindowCommands.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "uishared/ToolHost.h"

namespace hx::test {
namespace {

using uishared::ToolFactory;
using uishared::ToolWindows;

// A stand-in tool window made by `TestTool`, noting where the command showed it and how big.
struct ToolWindowsTest : MainWindowFixture {
    // Written only when something is shown modally; shownAt stays QPoint() otherwise, which the
    // no-tool test relies on.
    QPoint shownAt, windowAt;
    QSize shownSize;
    // QPointer clears itself once the dialog is destroyed, so null after a command proves the tool
    // was released.
    QPointer<QDialog> lastTool;
    uishared::ToolHost* seenHost = nullptr;
    int made = 0;

    ToolFactory TestTool() {
        return [this](uishared::ToolHost& host) {
            ++made;
            seenHost = &host;
            auto dialog = std::make_unique<QDialog>(host.Window());
            // No stored bound in the tests equals this size, so a kept default can be told apart
            // from an applied setting.
            dialog->resize(321, 234);
            lastTool = dialog.get();
            return dialog;
        };
    }

    std::unique_ptr<mainwin::TFrmMain> MakeWindowWith(std::function<void(ToolWindows&)> fill) {
        // Accepts at once instead of running an event loop, so each command returns right after
        // showing its tool.
        dialogs.onModal = [this](QDialog& dialog) {
            shownAt = dialog.pos();
            shownSize = dialog.size();
            return QDialog::Accepted;
        };
        mainwin::MainWindowServices services(dialogs, store, programFolder, &patterns);
        services.trayAvailable = [] { return false; };
        services.openUrl = [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
        // Must happen before the services are moved into the window.
        fill(services.tools);
        auto window = std::make_unique<mainwin::TFrmMain>(std::move(services));
        window->move(200, 150);
        window->show();
        // Read after show, so offsets are measured from the window's actual position.
        windowAt = window->pos();
        return window;
    }
};

TEST_F(ToolWindowsTest, EachToolOpensAtItsOffsetModallyAndIsReleased) {
    struct Case {
        const char* action;
        // A pointer to member lets one loop set any single factory.
        ToolFactory ToolWindows::*factory;
        QPoint offset;
    };
    const Case cases[] = {
        {"Action_option", &ToolWindows::option, {25, 20}},
        {"Action_setup", &ToolWindows::setup, {150, 100}},
        {"Action_filesize_kakunin", &ToolWindows::fileSize, {100, 20}},
        {"Action_deltool", &ToolWindows::delTool, {45, 20}},
        {"Action_version", &ToolWindows::version, {150, 80}},
    };
    for (const Case& c : cases) {
        made = 0;
        // A fresh window per case, so only that one factory is set.
        auto window = MakeWindowWith([&](ToolWindows& t) { t.*(c.factory) = TestTool(); });
        window->findChild<QAction*>(c.action)->trigger();
        EXPECT_EQ(made, 1) << c.action;
        EXPECT_EQ(shownAt, windowAt + c.offset) << c.action;
        // The host handed to the factory has the main window as its window.
        EXPECT_EQ(seenHost->Window(), window.get());
        EXPECT_TRUE(lastTool.isNull()) << c.action << ": released after it closed";
    }
}

// With every factory empty, no command shows a box or a dialog, and the wizard command does not
// minimise the window.
TEST_F(ToolWindowsTest, CommandsWithoutAToolWindowDoNothing) {
    auto window = MakeWindowWith([](ToolWindows&) {});
    for (const char* action :
         {"Action_option", "Action_setup", "Action_filesize_kakunin", "Action_deltool",
          "Action_version", "Action_SedExp", "Action_backup_wiz", "Action_clip"}) {
        window->findChild<QAction*>(action)->trigger();
    }
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(shownAt, QPoint());
    EXPECT_FALSE(window->isMinimized());
}

TEST_F(ToolWindowsTest, GenerationExplorerTakesItsStoredBoundsUntilOneIsMissing) {
    struct Value {
        const char* name;
        int value;
    };
    const struct Case {
        const char* what;
        std::vector<Value> values;
        const char* textValue;  // a value stored as text, not as an integer
        QSize size;
        std::optional<QPoint> place;  // empty: left + 45, top + 20
    } cases[] = {
        {"all four",
         {{"SedToolHeight", 300}, {"SedToolWidth", 400}, {"SedToolTop", 50}, {"SedToolLeft", 60}},
         nullptr,
         {400, 300},
         QPoint(60, 50)},
        {"height and width",
         {{"SedToolHeight", 300}, {"SedToolWidth", 400}},
         nullptr,
         {400, 300},
         {}},
        {"none", {}, nullptr, {321, 234}, {}},
        {"width missing",
         {{"SedToolHeight", 300}, {"SedToolTop", 50}, {"SedToolLeft", 60}},
         nullptr,
         {321, 300},
         {}},
        {"top not an integer",
         {{"SedToolHeight", 300}, {"SedToolWidth", 400}, {"SedToolLeft", 60}},
         "SedToolTop",
         {400, 300},
         {}},
    };
    for (const Case& c : cases) {
        // Clears the section so one case's values do not carry into the next.
        ASSERT_TRUE(store.DeleteKey("Window").ok());
        for (const Value& v : c.values)
            ASSERT_TRUE(store.WriteDirectInteger("Window", v.name, v.value).ok());
        // A value of the wrong type counts as missing.
        if (c.textValue) {
            ASSERT_TRUE(store.WriteText("Window", c.textValue, "50").ok());
        }
        auto window = MakeWindowWith([&](ToolWindows& t) { t.sedTool = TestTool(); });
        window->ui().Action_SedExp->trigger();
        // Height and width apply independently: with width missing the size is 321 x 300. The
        // position needs all four bounds, otherwise the offset (45, 20) is used.
        EXPECT_EQ(shownSize, c.size) << c.what;
        EXPECT_EQ(shownAt, c.place ? *c.place : windowAt + QPoint(45, 20)) << c.what;
        EXPECT_TRUE(lastTool.isNull()) << c.what;
    }
}

TEST_F(ToolWindowsTest, WizardRunsWithTheWindowMinimisedThenRestoresItAndItsFreeSpace) {
    bool minimisedMeanwhile = false, visibleMeanwhile = false;
    auto window = MakeWindowWith([&](ToolWindows& t) { t.wizard = TestTool(); });
    // One destination row at the program folder, with its free-space column blanked below, so the
    // test can see the wizard fill it again afterwards.
    common::DestinationRow destination;
    destination.path = QFile::encodeName(programFolder).toStdString();
    mainwin::ShowDestinationRows(*window->ui().ListView_sub, {destination});
    window->ui().ListView_sub->topLevelItem(0)->setText(1, "");
    // Replaces the fixture's recorder in order to inspect the window while the wizard is modal.
    dialogs.onModal = [&](QDialog&) {
        minimisedMeanwhile = window->isMinimized();
        visibleMeanwhile = window->isVisible();
        return QDialog::Accepted;
    };
    window->ui().Action_backup_wiz->trigger();
    EXPECT_TRUE(minimisedMeanwhile);
    EXPECT_TRUE(visibleMeanwhile) << "minimised, not hidden into the notification area";
    EXPECT_FALSE(window->isMinimized());
    EXPECT_FALSE(window->ui().ListView_sub->topLevelItem(0)->text(1).isEmpty());
    // The minimised-for-a-tool flag is cleared once the window is restored.
    EXPECT_FALSE(window->Flags().MinimizedForTool);
}

TEST_F(ToolWindowsTest, ClipboardHistoryIsTheInstanceMadeAtStartAndIsKept) {
    QDialog clip;
    int shown = 0;
    // The factory returns an existing dialog rather than a new one, so both triggers show the same
    // object.
    auto window = MakeWindowWith([&](ToolWindows& t) { t.clip = [&clip] { return &clip; }; });
    dialogs.onModal = [&](QDialog& dialog) {
        EXPECT_EQ(&dialog, &clip);
        ++shown;
        // Rejecting stands for closing the window; the instance must still exist for the second
        // trigger.
        return QDialog::Rejected;
    };
    window->ui().Action_clip->trigger();
    window->ui().Action_clip->trigger();
    EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace hx::test
