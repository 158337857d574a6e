// The end actions of a run together with the close they may ask for: questions in order,
// session requests, whether the window closed, and how often the layout was written.
#include "mainwin/WindowClose.h"
#include "tests/mainwin/StoreWrites.h"
#include "tests/mainwin/run/BackupRunFixture.h"

namespace hx::mainwin::run {
namespace {

using platform::SessionEnd;

// One end-of-run case: the settings and arguments going in, the box answers given, and the
// questions, session requests, close and layout writes expected.
struct EndCase {
    const char* name;
    std::vector<const char*> settings;  // flags turned on in section Settings
    QStringList arguments;
    // Given to the boxes in order; each case supplies exactly as many answers as the questions it
    // expects.
    std::vector<uishared::BoxButton> answers;
    QStringList questions;
    std::vector<SessionEnd> requests;
    // Whether the window asked to exit, read from ExitRequested.
    bool closed;
    // Settings-store writes counted from just before the run to its end.
    int layoutWrites;
};

// The log-off question text expected in the WinLogoff case.
const char* const kLogoff = "Windowsをログオフしますか?";

struct EndActionsTest : BackupRunTest {};

TEST_F(EndActionsTest, EndActionsAndTheCloseTheyAskFor) {
    const QString quit = kQuitQuestion, shutdown = kShutdownQuestion;
    const EndCase cases[] = {
        {"defaults", {}, {}, {}, {}, {}, false, 0},
        {"-s quits without a question", {"BootBackup"}, {"-s"}, {}, {}, {}, true, 1},
        {"PgEnd quits without a question, DigChk off too", {"PgEnd"}, {}, {}, {}, {}, true, 1},
        {"PgEnd with BootBackup asks to quit",
         {"PgEnd", "BootBackup"},
         {},
         {uishared::BoxButton::Yes},
         {quit},
         {},
         true,
         1},
        {"PgEnd with BootBackup, No and WinEnd off: the window stays",
         {"PgEnd", "BootBackup"},
         {},
         {uishared::BoxButton::No},
         {quit},
         {},
         false,
         0},
        {"No to quit, No to shut down: nothing, and no second question",
         {"PgEnd", "BootBackup", "WinEnd"},
         {},
         {uishared::BoxButton::No, uishared::BoxButton::No},
         {quit, shutdown},
         {},
         false,
         0},
        {"No to quit, Yes to shut down: one request, no second question",
         {"PgEnd", "BootBackup", "WinEnd", "HardOff"},
         {},
         {uishared::BoxButton::No, uishared::BoxButton::Yes},
         {quit, shutdown},
         {SessionEnd::PowerOff},
         true,
         1},
        {"PgEnd and WinEnd: the close saves the layout, the shut-down does not again",
         {"PgEnd", "WinEnd"},
         {},
         {},
         {},
         {SessionEnd::ShutDown},
         true,
         1},
        {"WinEnd alone shuts down without a question",
         {"WinEnd", "HardOff"},
         {},
         {},
         {},
         {SessionEnd::PowerOff},
         false,
         1},
        {"WinEnd with BootBackup asks, No does nothing",
         {"WinEnd", "BootBackup"},
         {},
         {uishared::BoxButton::No},
         {shutdown},
         {},
         false,
         0},
        {"-e shuts down first and nothing else follows",
         {"PgEnd", "WinLogoff", "HardOff"},
         {"-e"},
         {},
         {},
         {SessionEnd::PowerOff},
         false,
         1},
        {"WinLogoff with -l logs off without a question",
         {"WinLogoff", "PgEnd"},
         {"-l"},
         {},
         {},
         {SessionEnd::LogOff},
         false,
         1},
        {"WinLogoff asks; No goes on to the quit",
         {"WinLogoff", "PgEnd"},
         {},
         {uishared::BoxButton::No},
         {kLogoff},
         {},
         true,
         2},
    };
    // Each case deletes the Settings section and repeats SetUp, so flags and the window from the
    // previous case do not carry over.
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(store.DeleteKey("Settings").ok());
        SetUp();
        // DigChk is turned off in every case, before the case's own flags.
        Setting("DigChk", "0");
        for (const char* name : c.settings)
            Setting(name, "1");
        session.requests.clear();
        dialogs.boxes.clear();
        // With "-s" the start-up runs the pattern itself; the test starts its own run.
        Open(MakePattern(), c.arguments);
        // Answers are set after Open, so the start-up uses none of them.
        dialogs.answers.assign(c.answers.begin(), c.answers.end());
        // Counting starts here, so writes made during the start-up are not counted.
        test::StoreWrites writes(store.path());
        run->Run(window->CurrentPattern(), false);
        EXPECT_EQ(dialogs.texts(), c.questions);
        for (const uishared::BoxRequest& box : dialogs.boxes)
            EXPECT_TRUE(box.position.has_value());
        EXPECT_EQ(session.requests, c.requests);
        EXPECT_EQ(window->Flags().ExitRequested, c.closed);
        EXPECT_EQ(writes.Take(), c.layoutWrites);
    }
}

TEST_F(EndActionsTest, WithoutASessionThatCanLogOffNothingIsAskedAndTheQuitFollows) {
    for (const QStringList& arguments : {QStringList{}, QStringList{"-l"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        ASSERT_TRUE(store.DeleteKey("Settings").ok());
        SetUp();
        // Log-off is wanted, but the fake session cannot log off and gives a reason.
        Setting("WinLogoff", "1");
        Setting("PgEnd", "1");
        session.cannotLogOff = "no login session to end";
        session.requests.clear();
        dialogs.boxes.clear();
        Open(MakePattern(), arguments);
        test::StoreWrites writes(store.path());
        run->Run(window->CurrentPattern(), false);
        // Neither with nor without -l is the log-off question asked; the session's reason appears
        // in the pane and the quit still happens.
        EXPECT_EQ(dialogs.texts(), QStringList());
        EXPECT_TRUE(session.requests.empty());
        EXPECT_TRUE(Pane().contains("no login session to end"));
        EXPECT_TRUE(window->Flags().ExitRequested);
        EXPECT_EQ(writes.Take(), 2) << "the log-off step's layout save, then the close's";
    }
}

TEST_F(EndActionsTest, AFinishedRunFromTheCommandLineGivesItsExitStatus) {
    struct Case {
        const char* name;
        bool cancel, failCopy;
        int status;
    } cases[] = {
        {"clean", false, false, 0},
        {"error lines", false, true, 1},
        {"cancelled", true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hook runs for each backed-up item; cancelling or raising ErrorCount here stands in
        // for a cancelled run or one with error lines.
        backupItem = [&](engine::Engine& engine, const ItemCall&) {
            if (c.cancel) window->ui().Action_koushin_cancel->trigger();
            if (c.failCopy) ++engine.run().ErrorCount;
        };
        Open(MakePattern(), {"-s"});
        EXPECT_EQ(window->ExitStatus(), 2);  // the start-up's run went to the test's hook
        run->Run(window->CurrentPattern(), false);
        // A clean run gives 0, error lines give 1 and a cancel gives 2, and every case asks to
        // exit.
        EXPECT_EQ(window->ExitStatus(), c.status);
        EXPECT_TRUE(window->Flags().ExitRequested);
    }
}

}  // namespace
}  // namespace hx::mainwin::run
