#include <QTemporaryDir>

#include "tests/mainwin/MainWindowFixture.h"
#include "tests/support/TempDir.h"

namespace hx::mainwin {
namespace {

class MainWindowStartup : public test::MainWindowFixture {};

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

TEST_F(MainWindowStartup, TwoFileArgumentsBothLandInTheStartupPattern) {
    test::TempDir dir;
    test::WriteFile(dir / "one.txt", "1");
    test::MakeDirs(dir / "two");
    auto window = MakeWindow();
    window->StartUp(ParseCommandLine(
        {QString::fromStdString(dir / "one.txt"), QString::fromStdString(dir / "two")}));
    common::Pattern saved = ReadPattern(DataPath("Default.hxp"));
    ASSERT_EQ(saved.sources.size(), 2u);
    EXPECT_EQ(saved.sources[0].path, dir / "one.txt");
    EXPECT_EQ(saved.sources[1].path, dir / "two/");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(MainWindowStartup, AFileArgumentAlreadyInThePatternGivesTheDuplicateMessage) {
    test::TempDir dir;
    test::WriteFile(dir / "one.txt", "1");
    QString path = QString::fromStdString(dir / "one.txt");
    auto window = MakeWindow();
    window->StartUp(ParseCommandLine({path, path}));
    EXPECT_EQ(ReadPattern(DataPath("Default.hxp")).sources.size(), 1u);
    EXPECT_EQ(dialogs.texts(), QStringList{path + " は既に登録されてます。"});
}

TEST_F(MainWindowStartup, BackupAtStartRunsACompletePatternAndDashSEndsTheProgram) {
    test::TempDir dir;
    WritePattern(DataPath("Default.hxp"), PatternWith(dir / "src/", dir / "dst"));
    auto window = MakeWindow();
    const StartupState& state = window->StartUp(ParseCommandLine({"-s"}));
    EXPECT_EQ(runs, std::vector<bool>{false});
    EXPECT_TRUE(state.EndProgram);
    EXPECT_EQ(window->ui().ListView_main->topLevelItemCount(), 1);
}

TEST_F(MainWindowStartup, BackupAtStartWithoutDestinationRunsNothingAndStays) {
    test::TempDir dir;
    WritePattern(DataPath("Default.hxp"), PatternWith(dir / "src/", ""));
    ASSERT_TRUE(store.WriteBool("Settings", "BootBackup", true).ok());
    auto window = MakeWindow();
    const StartupState& state = window->StartUp(ParseCommandLine({}));
    EXPECT_TRUE(runs.empty());
    EXPECT_FALSE(state.EndProgram);
}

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

TEST_F(MainWindowStartup, DataFilesAreCreatedEmptyAndExistingOnesKept) {
    test::WriteFile(DataPath("hx2000.pat"), "keep me");
    auto window = MakeWindow();
    window->StartUp(ParseCommandLine({}));
    EXPECT_EQ(test::ReadFile(DataPath("hx2000.pat")), "keep me");
    EXPECT_EQ(test::ReadFile(DataPath("Default.hxp")), "");
}

}  // namespace
}  // namespace hx::mainwin
