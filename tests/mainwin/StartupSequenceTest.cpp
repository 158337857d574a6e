/*
 * Tests the main window's start-up sequence against a fake window that records each step.
 * RecordingWindow implements StartupWindow and appends one text line per call it receives. When
 * asked to load a pattern, it copies the case's ListsShape into the lists it later reports. The
 * parameterised test builds StartupSettings from the defaults plus one setter, then runs
 * StartupSequence::Run over the parsed arguments. It compares the recorded calls and
 * StartupState.EndProgram with the expected ones and checks that both data files were made. Other
 * tests call single steps and the command-line helpers directly.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include "mainwin/StartupSequence.h"
#include "tests/support/TempDir.h"

namespace hx::mainwin {
namespace {

// A main window that records what the start-up asks of it, as one line per call.
class RecordingWindow : public StartupWindow {
public:
    // Each overridden method appends one line here, so every expected list checks both which steps
    // ran and in what order.
    QStringList calls;
    // Copied into lists only by LoadPatternIntoWindow, so before any load Lists() reports the
    // default-constructed shape.
    ListsShape filePattern;  // what a pattern read puts into the lists
    ListsShape lists;
    // Left empty, the chooser acts as cancelled; a value is a pattern name and folder, such as
    // {"Other", "/else/"}, which yields /else/Other.hxp.
    std::optional<std::pair<QString, QString>> chooserAnswer;
    // The hidden-start test flips this between two calls on one sequence.
    bool tray = true;

    std::optional<std::pair<QString, QString>> ChooseStartupPattern() override {
        calls << "chooser";
        return chooserAnswer;
    }
    bool LoadPatternIntoWindow(const QString& path) override {
        calls << "load " + path;
        // Replacing the lists here stands for reading the file, so later steps see the case's
        // shape only after a load was asked for.
        lists = filePattern;
        return true;
    }
    ListsShape Lists() const override { return lists; }
    void EmptyListsWithoutFirstPath() override {
        calls << "empty";
        // A list is cleared only when its first row lacks a path; the other list keeps its rows.
        if (!lists.firstSourceHasPath) lists.sourceRows = 0;
        if (!lists.firstDestinationHasPath) lists.destinationRows = 0;
    }
    bool AddSourcesToPatternFile(const QString& pattern, const QStringList& sources) override {
        calls << "add " + sources.join(", ") + " to " + pattern;
        return true;
    }
    void ArmAutoUpdate() override { calls << "arm"; }
    void ExecuteSecurity() override { calls << "security"; }
    void RunBackup(bool continuous) override { calls << (continuous ? "run list" : "run single"); }
    bool TrayAvailable() const override { return tray; }
    void ReportStartupError(const QString& text) override { calls << "error " + text; }
    bool OpenClipHistoryFile(const QString& path) override {
        calls << "clip " + path;
        // Always fails, so the clip-history test sees the failure report follow and logging turned
        // off.
        return false;
    }
    void ReportClipHistoryFailure() override { calls << "clip failure"; }
};

// List shapes after a load: complete has a source and a destination with paths; the second has no
// destination rows; the third has a pathless first source.
constexpr ListsShape kComplete{1, 1, true, true};
constexpr ListsShape kNoDestination{1, 0, true, false};
constexpr ListsShape kFirstSourceEmpty{2, 1, false, true};

// One scenario: settings is applied on top of defaults that already name /p/Start.hxp, pattern is
// what a load puts into the lists, and endProgram is the expected EndProgram.
struct Case {
    const char* name;
    std::function<void(StartupSettings&)> settings;
    ListsShape pattern;
    QStringList arguments;
    QStringList expectedCalls;  // after the data files are made
    bool endProgram = false;
};

// Lets gtest print a failing parameter by its name rather than as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class StartupSequenceTest : public ::testing::TestWithParam<Case> {};

TEST_P(StartupSequenceTest, StepsFromTheStartupPatternOn) {
    const Case& c = GetParam();
    test::TempDir data;
    QString folder = QString::fromStdString(data.path()) + '/';
    StartupSettings settings;
    // Set before the case's setter, so every load line matches kLoad.
    settings.PatFile = "/p/Start.hxp";
    c.settings(settings);
    RecordingWindow window;
    window.filePattern = c.pattern;
    StartupState state;
    // The data files are made first and add no calls when they succeed, so expectedCalls covers
    // only what follows them.
    StartupSequence(window, settings, folder).Run(ParseCommandLine(c.arguments), state);
    EXPECT_EQ(window.calls, c.expectedCalls) << c.name;
    EXPECT_EQ(state.EndProgram, c.endProgram) << c.name;
    // Both files must exist in every case, even the defaults case in which nothing else happens.
    EXPECT_TRUE(QFile::exists(folder + "hx2000.pat"));
    EXPECT_TRUE(QFile::exists(folder + "Default.hxp"));
}

const QString kLoad = "load /p/Start.hxp";

// Generated test names are case0, case1 and so on by index, so a failure is identified through
// PrintTo and the name streamed by each expectation.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupSequenceTest,
    ::testing::Values(
        // With the defaults nothing reads the pattern: the first activation does.
        Case{"defaults", [](StartupSettings&) {}, kComplete, {}, {}},
        Case{"auto update, auto-load, complete pattern",
             [](StartupSettings& s) { s.AutoBackup = true; },
             kComplete,
             {},
             {kLoad, "arm"}},
        Case{"auto update, auto-load, first source without path",
             [](StartupSettings& s) { s.AutoBackup = true; },
             kFirstSourceEmpty,
             {},
             {kLoad, "empty"}},
        Case{"auto update, no auto-load, pattern list",
             [](StartupSettings& s) {
                 s.AutoBackup = true;
                 s.AutoPat = false;
                 // With auto-load off, the pattern-list mode is what lets auto update still arm;
                 // the next case, without it, expects no calls at all.
                 s.RBTproNow = true;
             },
             kComplete,
             {},
             {"arm"}},
        Case{"auto update, no auto-load, single pattern: nothing",
             [](StartupSettings& s) {
                 s.AutoBackup = true;
                 s.AutoPat = false;
             },
             kComplete,
             {},
             {}},
        Case{"backup at start, complete pattern, update-now mode",
             [](StartupSettings& s) { s.BootBackup = true; },
             kComplete,
             {},
             {kLoad, "run single"}},
        Case{"backup at start in pattern-list mode",
             [](StartupSettings& s) {
                 s.BootBackup = true;
                 // RBCnow off turns the backup at start from a single run into the pattern-list
                 // run.
                 s.RBCnow = false;
             },
             kComplete,
             {},
             {kLoad, "run list"}},
        Case{"backup at start, pattern without destination: nothing runs",
             [](StartupSettings& s) { s.BootBackup = true; },
             kNoDestination,
             {},
             {kLoad}},
        Case{"backup at start, first source without path: emptied, nothing runs",
             [](StartupSettings& s) { s.BootBackup = true; },
             kFirstSourceEmpty,
             {},
             {kLoad, "empty"}},
        Case{"backup at start without auto-load runs the pattern list",
             [](StartupSettings& s) {
                 s.BootBackup = true;
                 s.AutoPat = false;
                 // Without auto-load no pattern is read, and only the pattern-list run happens.
                 s.RBCproNow = true;
             },
             kComplete,
             {},
             {"run list"}},
        Case{"-s runs once and ends the program",
             [](StartupSettings&) {},
             kComplete,
             {"-s"},
             {kLoad, "run single"},
             true},
        Case{"-sr runs the pattern list and ends the program",
             [](StartupSettings&) {},
             kComplete,
             {"-sr"},
             {kLoad, "run list"},
             true},
        Case{"-s with an incomplete pattern runs nothing and stays",
             [](StartupSettings&) {},
             kNoDestination,
             {"-s"},
             {kLoad},
             false},
        Case{"-S is a path, not a switch",
             [](StartupSettings&) {},
             kComplete,
             {"/x/-S"},
             {"add /x/-S to /p/Start.hxp"}},
        Case{"hidden start with a notification area",
             [](StartupSettings& s) {
                 // A hidden start with a tray present suppresses the security window that the case
                 // after this one shows.
                 s.Boot = true;
                 s.security = true;
             },
             kComplete,
             {},
             {}},
        Case{"security window at start",
             [](StartupSettings& s) { s.security = true; },
             kComplete,
             {},
             {"security"}},
        Case{"clock run with auto-load reads the pattern and empties a pathless list",
             [](StartupSettings& s) { s.AccTime = true; },
             kFirstSourceEmpty,
             {},
             {kLoad, "empty"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

// The stored path is split into a name without .hxp and a folder with its trailing slash, and the
// name goes into the title; the file itself is not read.
TEST(StartupPatternChoice, AutoLoadTakesTheStoredPatternFile) {
    RecordingWindow window;
    StartupSettings settings;
    settings.PatFile = "/data/Work.hxp";
    StartupState state;
    // This step does not use the data folder, hence a path that does not exist.
    StartupSequence(window, settings, "/unused/").ChooseStartupPattern(state);
    EXPECT_EQ(state.PatternName, "Work");
    EXPECT_EQ(state.PatternFolder, "/data/");
    EXPECT_TRUE(state.PatternChosen);
    EXPECT_EQ(state.Title, "Hozonix2000 - バックアップパターン(Work)");
    EXPECT_TRUE(window.calls.isEmpty()) << "the file is not read here";
}

// Without auto-load or a chooser, the title stays the bare program name.
TEST(StartupPatternChoice, NeitherAutoLoadNorChooserLeavesNoPattern) {
    RecordingWindow window;
    StartupSettings settings;
    settings.AutoPat = false;
    StartupState state;
    StartupSequence(window, settings, "/unused/").ChooseStartupPattern(state);
    EXPECT_TRUE(state.PatternName.isEmpty());
    EXPECT_FALSE(state.PatternChosen);
    EXPECT_EQ(state.Title, "Hozonix2000");
}

// Bootpatfile turns the chooser on. Its answer replaces the stored pattern, and a cancel falls
// back to PatFile while auto-load is on.
TEST(StartupPatternChoice, ChooserAnswerWinsAndCancelKeepsAutoLoadedPattern) {
    StartupSettings settings;
    settings.PatFile = "/data/Work.hxp";
    settings.Bootpatfile = true;
    {
        RecordingWindow window;
        window.chooserAnswer = std::pair<QString, QString>{"Other", "/else/"};
        StartupState state;
        StartupSequence(window, settings, "/unused/").ChooseStartupPattern(state);
        EXPECT_EQ(state.PatternPath(), "/else/Other.hxp");
        EXPECT_TRUE(state.PatternChosen);
    }
    {
        RecordingWindow window;  // cancelled
        StartupState state;
        StartupSequence(window, settings, "/unused/").ChooseStartupPattern(state);
        EXPECT_EQ(state.PatternPath(), "/data/Work.hxp");
        EXPECT_TRUE(state.PatternChosen);
    }
    {
        // This changes the shared settings, so the block must stay last. The title still gets an
        // empty pattern suffix.
        settings.AutoPat = false;  // cancelled without auto-load: no pattern
        RecordingWindow window;
        StartupState state;
        StartupSequence(window, settings, "/unused/").ChooseStartupPattern(state);
        EXPECT_FALSE(state.PatternChosen);
        EXPECT_EQ(state.Title, "Hozonix2000 - バックアップパターン()");
    }
}

// ApplySettings runs before HiddenStartAndSecurity, as in the full sequence. The second call on
// the same object shows that the tray is asked again on each call.
TEST(StartupHiddenStart, WithoutNotificationAreaTheWindowShows) {
    RecordingWindow window;
    window.tray = false;
    StartupSettings settings;
    settings.Boot = true;
    settings.security = true;
    StartupState state;
    StartupSequence sequence(window, settings, "/unused/");
    sequence.ApplySettings(state);
    sequence.HiddenStartAndSecurity(state);
    EXPECT_FALSE(state.StartHidden);
    EXPECT_EQ(window.calls, QStringList{"security"});

    window.tray = true;
    window.calls.clear();
    sequence.HiddenStartAndSecurity(state);
    EXPECT_TRUE(state.StartHidden);
    EXPECT_TRUE(window.calls.isEmpty());
}

// Only missing files are created: an existing Default.hxp keeps its content, and no error is
// reported.
TEST(StartupFiles, ExistingFilesAreLeftAndAFailureDoesNotStopTheStart) {
    test::TempDir data;
    QString folder = QString::fromStdString(data.path()) + '/';
    test::WriteFile(data / "Default.hxp", "kept");
    RecordingWindow window;
    StartupSettings settings;
    StartupState state;
    StartupSequence(window, settings, folder).EnsureDataFiles();
    EXPECT_EQ(test::ReadFile(data / "Default.hxp"), "kept");
    EXPECT_TRUE(window.calls.isEmpty());

    // A folder that cannot hold the files: each is reported and the start goes on.
    RecordingWindow broken;
    // A backup at start is enabled, so the last check can prove the sequence went on past both
    // file errors.
    settings.BootBackup = true;
    broken.filePattern = kComplete;
    // The folder does not exist, so both files fail. hx2000.pat is reported before Default.hxp,
    // each with its full path first.
    StartupSequence(broken, settings, folder + "missing/").Run(ParseCommandLine({}), state);
    ASSERT_GE(broken.calls.size(), 2);
    EXPECT_TRUE(broken.calls[0].startsWith("error " + folder + "missing/hx2000.pat: "));
    EXPECT_TRUE(broken.calls[1].startsWith("error " + folder + "missing/Default.hxp: "));
    EXPECT_TRUE(broken.calls.contains("run single"));
}

// The clip file is the data folder plus HX2000Clp.txt; since opening it fails, ClipHistoryOpen
// stays false.
TEST(StartupClipHistory, AFileThatCannotBeMadeTurnsLoggingOff) {
    RecordingWindow window;
    StartupSettings settings;
    settings.GetCliplog = true;
    StartupState state;
    StartupSequence(window, settings, "/data/").OpenClipHistory(state);
    EXPECT_EQ(window.calls, (QStringList{"clip /data/HX2000Clp.txt", "clip failure"}));
    EXPECT_FALSE(state.ClipHistoryOpen);
}

TEST(CommandLineTest, SwitchesAreExactAndOtherDashArgumentsAreNoPaths) {
    // The three switches set their flags. -sr leaves the single-run flag false, and ./-E is a
    // path. -E and -- become unknown options and never paths.
    CommandLine line = ParseCommandLine({"-e", "a", "-l", "-sr", "-E", "b", "--", "./-E"});
    EXPECT_TRUE(line.shutdownAfterRuns);
    EXPECT_TRUE(line.logoffWithoutAsking);
    EXPECT_TRUE(line.quitAfterStartRun);
    EXPECT_EQ(line.backupAtStartSingle, false);
    EXPECT_EQ(line.paths, (QStringList{"a", "b", "./-E"}));
    EXPECT_EQ(line.unknownOptions, (QStringList{"-E", "--"}));
}

// Names resolve against the current folder: an existing folder gains a slash, dot parts fold away,
// and a missing name becomes absolute without a slash.
TEST(CommandLineTest, LongPathFormIsAbsoluteAndFoldersEndInSlash) {
    test::TempDir dir;
    test::MakeDirs(dir / "sub/inner");
    test::WriteFile(dir / "sub/file.txt", "x");
    QString base = QString::fromStdString(dir.path());
    QString old = QDir::currentPath();
    // The current folder is process-wide, hence the restore at the end.
    ASSERT_TRUE(QDir::setCurrent(base + "/sub"));
    EXPECT_EQ(LongPathForm("inner"), base + "/sub/inner/");
    EXPECT_EQ(LongPathForm("./inner/../file.txt"), base + "/sub/file.txt");
    EXPECT_EQ(LongPathForm("missing"), base + "/sub/missing");
    QDir::setCurrent(old);
}

}  // namespace
}  // namespace hx::mainwin
