/*
 * Tests TFrmMain::StartUp when it is driven by parsed command lines, using the fixture's settings
 * store, its data folder and its recorded dialog boxes. Each test first writes files or stored
 * settings, then builds a window with MakeWindow and calls StartUp once. It then checks the saved
 * Default.hxp pattern, the texts of the boxes shown, the backup runs recorded in runs, or the
 * flags of the returned StartupState. The last few tests check a window just after construction,
 * and commands called directly, such as RestoreFromTray, ReadClockRunMode and AddSourceItem.
 */
#include <QTemporaryDir>
#include <filesystem>
#include <optional>

#include "tests/mainwin/MainWindowFixture.h"
#include "tests/support/TempDir.h"

namespace hx::mainwin {
namespace {

// Empty subclass, so these tests get a suite name of their own over the shared window fixture.
class MainWindowStartup : public test::MainWindowFixture {};

// Builds a pattern with at most one source row and one destination row. A source row is added
// whenever either argument is non-empty, so PatternWith("", "/backup/") gives one source with an
// empty path plus one destination, and PatternWith("", "") gives an empty pattern.
common::Pattern PatternWith(const std::string& source, const std::string& destination) {
    common::Pattern pattern;
    if (!source.empty() || !destination.empty()) {
        common::SourceItemRow row;
        row.path = source;
        pattern.sources.push_back(row);
    }
    if (!destination.empty()) {
        common::DestinationRow row;
        row.path = destination;
        pattern.destinations.push_back(row);
    }
    return pattern;
}

// Two paths on the command line are appended in order. The directory is saved with a trailing
// slash ("two/") and the file without one, and no box is raised.
TEST_F(MainWindowStartup, TwoFileArgumentsBothLandInTheStartupPattern) {
    test::TempDir dir;
    test::WriteFile(dir / "one.txt", "1");
    test::MakeDirs(dir / "two");
    auto window = MakeWindow();
    window->StartUp(ParseCommandLine(
        {QString::fromStdString(dir / "one.txt"), QString::fromStdString(dir / "two")}));
    // Reading Default.hxp back from the data folder checks what StartUp saved, not only what the
    // window shows.
    common::Pattern saved = ReadPattern(DataPath("Default.hxp"));
    ASSERT_EQ(saved.sources.size(), 2u);
    EXPECT_EQ(saved.sources[0].path, dir / "one.txt");
    EXPECT_EQ(saved.sources[1].path, dir / "two/");
    EXPECT_TRUE(dialogs.boxes.empty());
}

// The same path given twice is stored once, and the second copy raises exactly one duplicate
// message that names the path.
TEST_F(MainWindowStartup, AFileArgumentAlreadyInThePatternGivesTheDuplicateMessage) {
    test::TempDir dir;
    test::WriteFile(dir / "one.txt", "1");
    QString path = QString::fromStdString(dir / "one.txt");
    auto window = MakeWindow();
    window->StartUp(ParseCommandLine({path, path}));
    EXPECT_EQ(ReadPattern(DataPath("Default.hxp")).sources.size(), 1u);
    EXPECT_EQ(dialogs.texts(), QStringList{path + " は既に登録されてます。"});
}

// Each case puts a path the pattern file cannot hold before a good path. The refused path is
// dropped on its own while the good one is still saved. PatternSaveFailed is set, and a single
// message gives both the save failure and the reason.
TEST_F(MainWindowStartup, FileArgumentsThePatternCannotHoldAreRefusedAloneAndMarkTheStart) {
    test::TempDir dir;
    test::WriteFile(dir / "good.txt", "1");
    const QString good = QString::fromStdString(dir / "good.txt");
    // why is the UTF-8 reason text that the single message must contain for that case.
    struct Case {
        const char* name;
        QString refused;
        const char* why;
    } cases[] = {
        {"a line break", QString::fromStdString(dir / "a\nb.txt"), "改行を含む値"},
        {"over 32,768 bytes", QString::fromStdString(dir / std::string(33000, 'x')), "長すぎる値"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Default.hxp is emptied and the recorded boxes cleared before each case, so sources or
        // messages left by one case cannot satisfy the next.
        test::WriteFile(DataPath("Default.hxp"), "");
        dialogs.boxes.clear();
        auto window = MakeWindow();
        const StartupState& state = window->StartUp(ParseCommandLine({c.refused, good}));
        EXPECT_TRUE(state.PatternSaveFailed);
        const common::Pattern saved = ReadPattern(DataPath("Default.hxp"));
        ASSERT_EQ(saved.sources.size(), 1u);
        EXPECT_EQ(saved.sources[0].path, dir / "good.txt");
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(dialogs.texts()[0].contains("に保存できませんでした。"))
            << dialogs.texts()[0].toStdString();
        EXPECT_TRUE(dialogs.texts()[0].contains(QString::fromUtf8(c.why)))
            << dialogs.texts()[0].toStdString();
    }
}

// A Default.hxp that cannot be read as a pattern must stay byte for byte as written. The argument
// is not saved into it, PatternSaveFailed is set, and the one message says the file could not be
// read.
TEST_F(MainWindowStartup, AFileArgumentNeverWritesOverAPatternThatCouldNotBeRead) {
    test::TempDir dir;
    const std::string damaged = "not a pattern\r\nat all\r\n";
    test::WriteFile(DataPath("Default.hxp"), damaged);
    auto window = MakeWindow();
    const StartupState& state =
        window->StartUp(ParseCommandLine({QString::fromStdString(dir.path())}));
    EXPECT_TRUE(state.PatternSaveFailed);
    EXPECT_EQ(test::ReadFile(DataPath("Default.hxp")), damaged);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].contains("は読み込めませんでした。"))
        << dialogs.texts()[0].toStdString();
}

// With no Default.hxp at all, the argument creates it with the path as its only source, although
// only.txt itself is never written to disk.
TEST_F(MainWindowStartup, AFileArgumentMakesAStartUpPatternThatIsNotThereYet) {
    test::TempDir dir;
    auto window = MakeWindow();
    // The file is removed after the window is made, so it is StartUp that meets the missing file.
    std::filesystem::remove(DataPath("Default.hxp"));
    const StartupState& state =
        window->StartUp(ParseCommandLine({QString::fromStdString(dir / "only.txt")}));
    EXPECT_FALSE(state.PatternSaveFailed);
    EXPECT_TRUE(dialogs.texts().empty());
    const common::Pattern saved = ReadPattern(DataPath("Default.hxp"));
    ASSERT_EQ(saved.sources.size(), 1u);
    EXPECT_EQ(saved.sources[0].path, dir / "only.txt");
}

// -s runs a pattern that has both a source and a destination once at start; the one recorded run
// is false here, while the pattern-list test below records true. EndProgram is set, and the
// pattern is also shown as one row in the main list.
TEST_F(MainWindowStartup, BackupAtStartRunsACompletePatternAndDashSEndsTheProgram) {
    test::TempDir dir;
    WritePattern(DataPath("Default.hxp"), PatternWith(dir / "src/", dir / "dst"));
    auto window = MakeWindow();
    const StartupState& state = window->StartUp(ParseCommandLine({"-s"}));
    EXPECT_EQ(runs, std::vector<bool>{false});
    EXPECT_TRUE(state.EndProgram);
    EXPECT_EQ(window->ui().ListView_main->topLevelItemCount(), 1);
}

// BootBackup stored true with no -s, and a pattern without a destination: nothing is recorded in
// runs, and EndProgram stays false.
TEST_F(MainWindowStartup, BackupAtStartWithoutDestinationRunsNothingAndStays) {
    test::TempDir dir;
    WritePattern(DataPath("Default.hxp"), PatternWith(dir / "src/", ""));
    ASSERT_TRUE(store.WriteBool("Settings", "BootBackup", true).ok());
    auto window = MakeWindow();
    const StartupState& state = window->StartUp(ParseCommandLine({}));
    EXPECT_TRUE(runs.empty());
    EXPECT_FALSE(state.EndProgram);
}

// With AutoPat off, no pattern is read, so the title keeps only the program name. BootBackup and
// RBCproNow on, together with -sr, record a single run of true and end the program.
TEST_F(MainWindowStartup, AutoLoadOffWithPatternListModeRunsTheListWithoutReadingAPattern) {
    ASSERT_TRUE(store.WriteBool("Settings", "AutoPat", false).ok());
    ASSERT_TRUE(store.WriteBool("Settings", "BootBackup", true).ok());
    ASSERT_TRUE(store.WriteBool("Settings", "RBCproNow", true).ok());
    auto window = MakeWindow();
    const StartupState& state = window->StartUp(ParseCommandLine({"-sr"}));
    EXPECT_EQ(runs, std::vector<bool>{true});
    EXPECT_TRUE(state.EndProgram);
    EXPECT_EQ(window->windowTitle(), "Hozonix2000");
}

// Services are built by hand instead of with MakeWindow, so that the chooser can be replaced. With
// Bootpatfile on, the chosen pair gives folder plus name plus ".hxp", here "/somewhere/" +
// "Chosen" + ".hxp", and the name appears in the title.
TEST_F(MainWindowStartup, ChooserSettingShowsTheChosenPatternInTheTitle) {
    ASSERT_TRUE(store.WriteBool("Settings", "Bootpatfile", true).ok());
    MainWindowServices services(dialogs, store, programFolder, &patterns);
    services.chooseStartupPattern = [](TFrmMain&) {
        return std::optional<std::pair<QString, QString>>{{"Chosen", "/somewhere/"}};
    };
    TFrmMain window(std::move(services));
    const StartupState& state = window.StartUp(ParseCommandLine({}));
    EXPECT_EQ(state.PatternPath(), "/somewhere/Chosen.hxp");
    EXPECT_EQ(window.windowTitle(), "Hozonix2000 - バックアップパターン(Chosen)");
}

// An existing hx2000.pat keeps its contents, while Default.hxp comes out empty after a start with
// no arguments.
TEST_F(MainWindowStartup, DataFilesAreCreatedEmptyAndExistingOnesKept) {
    test::WriteFile(DataPath("hx2000.pat"), "keep me");
    auto window = MakeWindow();
    window->StartUp(ParseCommandLine({}));
    EXPECT_EQ(test::ReadFile(DataPath("hx2000.pat")), "keep me");
    EXPECT_EQ(test::ReadFile(DataPath("Default.hxp")), "");
}

// A newly made window, before StartUp, has every life flag, RunBusy, CloseAfterRun and
// QuitAfterStartRun false. RestoreFromTray then sets ShownFromTray and makes the window visible.
TEST_F(MainWindowStartup, CreationClearsTheLifeFlagsAndARestoreFromTheTraySetsItsOwn) {
    auto window = MakeWindow();
    const WindowFlags& flags = window->Flags();
    EXPECT_FALSE(flags.FadeDone);
    EXPECT_FALSE(flags.ClockRunFired);
    EXPECT_FALSE(flags.ShownFromTray);
    EXPECT_FALSE(flags.LayoutSavedOnExit);
    EXPECT_FALSE(window->RunBusy());
    EXPECT_FALSE(window->CloseAfterRun());
    EXPECT_FALSE(window->State().QuitAfterStartRun);
    window->RestoreFromTray();
    EXPECT_TRUE(window->Flags().ShownFromTray);
    EXPECT_TRUE(window->isVisible());
}

// An unset RBTnow2 reads as true, and only a stored false turns clock-run mode off.
TEST_F(MainWindowStartup, ClockRunModeIsForTheShownPatternUnlessTurnedOff) {
    struct Case {
        std::optional<bool> stored;
        bool expected;
    };
    // The store is shared across the iterations, so the unset case must come first; the true case
    // then overwrites the false written before it.
    for (Case c : {Case{std::nullopt, true}, Case{false, false}, Case{true, true}}) {
        if (c.stored) {
            ASSERT_TRUE(store.WriteBool("Settings", "RBTnow2", *c.stored).ok());
        }
        auto window = MakeWindow();
        EXPECT_EQ(window->ReadClockRunMode(), c.expected) << c.expected;
    }
}

TEST_F(MainWindowStartup, AddingASourceEnablesTheRunCommandsOnceBothListsHaveRows) {
    struct Case {
        bool destination, enabledBefore, enabledAfter;
    };
    // Without a destination there is nothing to run, whatever the commands showed before.
    const Case cases[] = {{true, false, true}, {false, false, false}, {false, true, false}};
    test::TempDir dir;
    for (const Case& c : cases) {
        auto window = MakeWindow();
        // PatternWith adds a source row with an empty path. Clearing ListView_main afterwards
        // leaves only the destination list filled, so AddSourceItem meets an empty source list.
        window->ShowPattern(PatternWith("", c.destination ? "/backup/" : ""));
        window->ui().ListView_main->clear();
        // Presetting both commands shows whether AddSourceItem turns them on, and whether it turns
        // them off when there is no destination.
        window->ui().Action_koushin->setEnabled(c.enabledBefore);
        window->ui().Action_jidou_koushin->setEnabled(c.enabledBefore);
        window->AddSourceItem(QString::fromStdString(dir / "a.txt"));
        EXPECT_EQ(window->ui().Action_koushin->isEnabled(), c.enabledAfter) << c.destination;
        EXPECT_EQ(window->ui().Action_jidou_koushin->isEnabled(), c.enabledAfter) << c.destination;
    }
}

}  // namespace
}  // namespace hx::mainwin
