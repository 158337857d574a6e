// Closing the main window: the save offer, the quit question, the clipboard history file, the
// layout and the fade, by who asked for the close.
#include "mainwin/WindowClose.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/mainwin/StoreWrites.h"
#include "tests/support/TempDir.h"

namespace hx::mainwin {
namespace {

// The three ways a case starts the close: User triggers Action_end, KeyDeleted sets
// CloseWithoutAsking and then calls close(), and SessionEnd calls CloseForSessionEnd.
enum class Who { User, KeyDeleted, SessionEnd };

// One row of the close table. The input side gives the booleans written true or false under
// Settings before startup, whether CBox1 is clicked so the pattern counts as changed, and the box
// answers handed out in order. The output side gives the expected box texts, whether ExitRequested
// is set, whether the pattern file's bytes changed, how many store writes the close made, and
// whether the fade ran.
struct CloseCase {
    const char* name;
    Who who;
    std::vector<const char*> settings;  // on in section Settings
    std::vector<const char*> off;       // off in section Settings
    bool modified;
    std::vector<uishared::BoxButton> answers;
    QStringList questions;
    // `closed` also gives the expected clip history state, which must be open exactly when the
    // close did not go ahead.
    bool closed, patternWritten;
    // Counted only from the point where StoreWrites is created, after startup and loading, so only
    // the close's own writes count.
    int layoutWrites;
    bool faded;
};

struct WindowCloseTest : test::MainWindowFixture {};

TEST_F(WindowCloseTest, WhatACloseAsksAndKeeps) {
    const QString quit = kQuitQuestion;
    // The save offer is matched exactly against the box texts, so a change to its wording fails
    // the cases that expect it.
    const QString offer = "日次は更新されています。保存しますか？";
    // Worked example, "changed, No to saving and to quitting": DigChk is off and CBox1 is clicked,
    // so the offer comes first and the quit question second. Both are answered No, so
    // ExitRequested stays false, the file keeps its bytes, no layout is written and the clip
    // history stays open.
    const CloseCase cases[] = {
        {"defaults", Who::User, {}, {}, false, {}, {}, true, false, 1, false},
        {"DigChk off, No",
         Who::User,
         {},
         {"DigChk"},
         false,
         {uishared::BoxButton::No},
         {quit},
         false,
         false,
         0,
         false},
        {"DigChk off, Yes",
         Who::User,
         {},
         {"DigChk"},
         false,
         {uishared::BoxButton::Yes},
         {quit},
         true,
         false,
         1,
         false},
        {"changed, saved without asking",
         Who::User,
         {"Patsavechk"},
         {},
         true,
         {},
         {},
         true,
         true,
         1,
         false},
        {"changed, No to saving",
         Who::User,
         {},
         {},
         true,
         {uishared::BoxButton::No},
         {offer},
         true,
         false,
         1,
         false},
        {"changed, No to saving and to quitting",
         Who::User,
         {},
         {"DigChk"},
         true,
         {uishared::BoxButton::No, uishared::BoxButton::No},
         {offer, quit},
         false,
         false,
         0,
         false},
        {"settings key deleted: the offer, no question, no layout",
         Who::KeyDeleted,
         {},
         {"DigChk"},
         true,
         {uishared::BoxButton::Yes},
         {offer},
         true,
         true,
         0,
         false},
        {"session end asks nothing and keeps the change",
         Who::SessionEnd,
         {},
         {"DigChk"},
         true,
         {},
         {},
         true,
         true,
         1,
         false},
        {"translucent window fades out",
         Who::User,
         {"BootAnim"},
         {},
         false,
         {},
         {},
         true,
         false,
         1,
         true},
    };
    test::TempDir dir;
    // The same pattern file is rewritten at the start of every case, so `before` is taken again
    // each time.
    const std::string path = DataPath("日次.hxp");
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(store.DeleteKey("Settings").ok());
        ASSERT_TRUE(store.WriteText("Settings", "PatFile", path).ok());
        ASSERT_TRUE(store.WriteBool("Settings", "GetCliplog", true).ok());
        for (const char* name : c.settings)
            ASSERT_TRUE(store.WriteBool("Settings", name, true).ok());
        for (const char* name : c.off)
            ASSERT_TRUE(store.WriteBool("Settings", name, false).ok());
        // A pattern with one destination inside the temporary folder. It is written before
        // `before` is read, so `patternWritten` means a write made by the close itself.
        common::Pattern pattern;
        pattern.destinations.push_back({});
        pattern.destinations[0].path = dir / "dst";
        WritePattern(path, pattern);
        const std::string before = test::ReadFile(path);
        // Clearing the boxes and replacing the answers keeps texts() limited to this case's
        // questions.
        dialogs.boxes.clear();
        dialogs.answers.assign(c.answers.begin(), c.answers.end());

        auto window = MakeWindow();
        window->StartUp(ParseCommandLine({}));
        ASSERT_TRUE(window->State().ClipHistoryOpen);
        ASSERT_TRUE(window->LoadPatternIntoWindow(QString::fromStdString(path)));
        // Clicking the check box is the test's way to leave the loaded pattern changed, so the
        // save offer can come up.
        if (c.modified) window->ui().CBox1->click();
        // Started only after loading, so layout writes from startup are not counted.
        test::StoreWrites writes(store.path());
        switch (c.who) {
            case Who::User:
                window->ui().Action_end->trigger();
                break;
            case Who::KeyDeleted:
                // The flag must be set before close(), because the close event reads it. That
                // drops the quit question and the layout write but keeps the save offer.
                window->Flags().CloseWithoutAsking = true;
                window->close();
                break;
            case Who::SessionEnd:
                window->CloseForSessionEnd();
                break;
        }
        EXPECT_EQ(dialogs.texts(), c.questions);
        EXPECT_EQ(window->Flags().ExitRequested, c.closed);
        // Compares whole file contents. A rewrite that produces identical bytes counts as not
        // written.
        EXPECT_EQ(test::ReadFile(path) != before, c.patternWritten);
        EXPECT_EQ(writes.Take(), c.layoutWrites);
        EXPECT_EQ(window->State().ClipHistoryOpen, !c.closed);
        EXPECT_EQ(window->Flags().FadeDone, c.faded);
        // Exact comparison. A faded window must end at exactly 0.0, and every other case stays at
        // 1.0.
        EXPECT_EQ(window->windowOpacity(), c.faded ? 0.0 : 1.0);
        // No case, closed or not, may leave a nonzero exit status.
        EXPECT_EQ(window->ExitStatus(), 0);
    }
}

// A window shown and then hidden, as when sent to the tray, must still end the program on the end
// command.
TEST_F(WindowCloseTest, TheEndCommandEndsTheProgramFromAWindowHiddenInTheTray) {
    auto window = MakeWindow();
    window->StartUp(ParseCommandLine({}));
    window->show();
    window->hide();
    window->ui().Action_end->trigger();
    EXPECT_TRUE(window->Flags().ExitRequested);
}

// The decision alone, for the end-of-run close with every answer.
struct RecordingSteps : CloseSteps {
    // Scripted answers, taken from the front one per question. Once they run out, every question
    // is answered Yes.
    std::vector<uishared::BoxButton> answers;
    QStringList asked;
    std::vector<std::string> done;
    // Records each question text and reports consent only for Yes.
    bool Ask(const QString& text) override {
        asked << text;
        uishared::BoxButton answer = answers.empty() ? uishared::BoxButton::Yes : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        return answer == uishared::BoxButton::Yes;
    }
    void CloseClipLogFile() override { done.push_back("clip"); }
    void SaveWindowSettings() override { done.push_back("layout"); }
    void EndApplication() override { done.push_back("end"); }
    // Only PowerOff is recorded as "power off". Any other kind of session end is recorded as "shut
    // down".
    void EndSession(platform::SessionEnd how) override {
        done.push_back(how == platform::SessionEnd::PowerOff ? "power off" : "shut down");
    }
};

// Drives DecideClose directly with recording steps, so the questions asked, the order of the done
// steps and the outcome flags are checked with no window.
TEST(DecideClose, AfterARun) {
    // Worked row, "No, Yes to shut down": BootBackup, WinEnd and HardOff are on and the answers
    // are No, then Yes. That gives two questions and the steps clip, layout, power off, end. The
    // row expects goesAhead and shutdownRequested to be true and layoutSavedOnExit to be false.
    // The "No, No" row instead ends with nothing done and shutdownDeclined set.
    struct Row {
        const char* name;
        bool bootBackup, winEnd, hardOff, quitAfterStartRun;
        std::vector<uishared::BoxButton> answers;
        int questions;
        std::vector<std::string> done;
        bool goes, layoutFlag, declined, requested;
    } rows[] = {
        {"BootBackup off",
         false,
         true,
         false,
         false,
         {},
         0,
         {"clip", "layout", "end"},
         true,
         true,
         false,
         false},
        {"started with -s",
         true,
         true,
         false,
         true,
         {},
         0,
         {"clip", "layout", "end"},
         true,
         true,
         false,
         false},
        {"Yes to quit",
         true,
         true,
         false,
         false,
         {uishared::BoxButton::Yes},
         1,
         {"clip", "layout", "end"},
         true,
         true,
         false,
         false},
        {"No, WinEnd off",
         true,
         false,
         false,
         false,
         {uishared::BoxButton::No},
         1,
         {},
         false,
         false,
         false,
         false},
        {"No, Yes to shut down",
         true,
         true,
         true,
         false,
         {uishared::BoxButton::No, uishared::BoxButton::Yes},
         2,
         {"clip", "layout", "power off", "end"},
         true,
         false,
         false,
         true},
        {"No, No",
         true,
         true,
         false,
         false,
         {uishared::BoxButton::No, uishared::BoxButton::No},
         2,
         {},
         false,
         false,
         true,
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CloseSettings settings;
        // DigChk is off in every row and afterRun is on, so only the end-of-run path is exercised.
        settings.DigChk = false;
        settings.BootBackup = r.bootBackup;
        settings.WinEnd = r.winEnd;
        settings.HardOff = r.hardOff;
        CloseRequest request;
        request.afterRun = true;
        request.quitAfterStartRun = r.quitAfterStartRun;
        RecordingSteps steps;
        steps.answers = r.answers;
        CloseOutcome out = DecideClose(settings, request, steps);
        EXPECT_EQ(steps.asked.size(), r.questions);
        EXPECT_EQ(steps.done, r.done);
        EXPECT_EQ(out.goesAhead, r.goes);
        EXPECT_EQ(out.layoutSavedOnExit, r.layoutFlag);
        EXPECT_EQ(out.shutdownDeclined, r.declined);
        EXPECT_EQ(out.shutdownRequested, r.requested);
    }
}

}  // namespace
}  // namespace hx::mainwin
