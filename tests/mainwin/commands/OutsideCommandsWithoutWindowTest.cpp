// The outside commands over a window of plain values: which row they take, what they open.
#include <gtest/gtest.h>

#include <QDir>

#include "mainwin/commands/OutsideCommands.h"
#include "tests/mainwin/commands/FakeOutsideView.h"
#include "tests/support/TempDir.h"
#include "uishared/dialogs/DesktopOpen.h"

namespace hx::mainwin::commands {
namespace {

// A single fake view fills all four roles of the commands and logs what they open or search as
// text steps.
struct OutsideCommandsWithoutWindow : ::testing::Test {
    test::FakeOutsideView view;
    OutsideCommands commands{view, view, view, view};
};

// A source row with only its path set; the commands here read nothing else.
common::SourceItemRow Source(const char* path) {
    common::SourceItemRow row;
    row.path = path;
    return row;
}

common::DestinationRow Destination(const char* path) {
    common::DestinationRow row;
    row.path = path;
    return row;
}

// Exploring a source row opens the folder part of its path, e.g. "/data/a b/file.txt" gives
// "/data/a b", and "/data/dir/" loses its trailing slash. With no row of the needed kind selected,
// exploring falls back to the home folder while search and properties do nothing. Searching a
// destination row keeps or adds a trailing slash ("/mnt/b" becomes "/mnt/b/", "/" stays "/").
// Properties take the source path whole.
TEST_F(OutsideCommandsWithoutWindow, RowCommandsTakeTheSelectedRowsFolder) {
    const QString home = QDir::homePath();
    const struct {
        // A pointer to member lets one loop run every command against its selection.
        void (OutsideCommands::*command)();
        std::optional<common::SourceItemRow> source;
        std::optional<common::DestinationRow> destination;
        QString step;  // empty: nothing happens
    } cases[] = {
        {&OutsideCommands::ExploreSourceRow, Source("/data/a b/file.txt"), {}, "open /data/a b"},
        {&OutsideCommands::ExploreSourceRow, Source("/data/dir/"), {}, "open /data/dir"},
        {&OutsideCommands::ExploreSourceRow, {}, Destination("/mnt"), "open " + home},
        {&OutsideCommands::ExploreDestinationRow, {}, Destination("/mnt/b"), "open /mnt/b"},
        {&OutsideCommands::ExploreDestinationRow, Source("/data/"), {}, "open " + home},
        {&OutsideCommands::SearchSourceRow, Source("/data/a b/file.txt"), {}, "search /data/a b"},
        {&OutsideCommands::SearchSourceRow, {}, Destination("/mnt"), ""},
        {&OutsideCommands::SearchDestinationRow, {}, Destination("/mnt/b"), "search /mnt/b/"},
        {&OutsideCommands::SearchDestinationRow, {}, Destination("/"), "search /"},
        {&OutsideCommands::SearchDestinationRow, Source("/data/"), {}, ""},
        {&OutsideCommands::ShowSourceProperties, Source("/data/f"), {}, "properties /data/f"},
        {&OutsideCommands::ShowSourceProperties, {}, Destination("/mnt"), ""},
    };
    for (const auto& c : cases) {
        // The view is shared by all cases, so both selections and the log are reset each time.
        view.steps.clear();
        view.selectedSource = c.source;
        view.selectedDestination = c.destination;
        (commands.*c.command)();
        // An empty step stands for no step at all.
        const QStringList expected = c.step.isEmpty() ? QStringList() : QStringList{c.step};
        EXPECT_EQ(view.steps, expected) << c.step.toStdString();
    }
    // No case shows a box, including those where nothing happens.
    EXPECT_TRUE(view.dialogs.boxes.empty());
}

// Each command first logs a browse with its own caption and start as the fake records them. A
// chosen folder is then opened or searched; when the dialog is cancelled (`browsed` unset) only
// the browse appears.
TEST_F(OutsideCommandsWithoutWindow, ChosenFoldersAreOpenedOrSearchedAndACancelDoesNothing) {
    view.browsed = "/chosen";
    commands.ExploreChosenFolder();
    commands.SearchChosenFolder();
    view.browsed.reset();
    commands.ExploreChosenFolder();
    commands.SearchChosenFolder();
    EXPECT_EQ(view.steps, (QStringList{
                              "browse エクスプローラで開くフォルダの選択 at last",
                              "open /chosen",
                              "browse 検索ダイアログの開くフォルダ選択 from start",
                              "search /chosen",
                              "browse エクスプローラで開くフォルダの選択 at last",
                              "browse 検索ダイアログの開くフォルダ選択 from start",
                          }));
}

// Help is asked for with context 0. Both web pages go through the same opener as folders, so they
// appear as "open" steps.
TEST_F(OutsideCommandsWithoutWindow, HelpAndPagesGoToTheWindowsHelpAndOpener) {
    commands.ShowHelp();
    commands.OpenWebPage(OnlineHelpUrl());
    commands.OpenWebPage(HomePageUrl());
    EXPECT_EQ(view.help.contexts, std::vector{0});
    EXPECT_EQ(view.steps, (QStringList{"open https://www.zanmaku.com/modules/onlinehelp/",
                                       "open https://www.zanmaku.com/"}));
}

// The temporary data folder holds no log, so each kind answers with a single information box over
// the owner window. Its first line depends on the kind, it names the full log path, and its last
// line depends on logflg. The viewer setting names a program that cannot start. A start attempt
// would add a second box, so exactly one box shows that no viewer is started.
TEST_F(OutsideCommandsWithoutWindow, ALogNotWrittenYetIsNamedWithWhyAndNoViewerStarts) {
    test::TempDir data;
    view.dataFolder = QString::fromStdString(data.path()) + "/";
    // A viewer that cannot start would say so in a box of its own.
    ASSERT_TRUE(view.store.WriteText("Settings", "LogEdit", "/no such viewer").ok());
    const struct {
        LogKind kind;
        bool logging;
        QString file, first, why;
    } cases[] = {
        {LogKind::Normal, false, "HX2000.log", "ログファイルはまだありません。",
         "共通オプション-ログ管理を確認してください。"},
        {LogKind::Error, false, "HX20Err.log", "エラーログファイルはまだありません。",
         "共通オプション-ログ管理を確認してください。"},
        {LogKind::Normal, true, "HX2000.log", "ログファイルはまだありません。",
         "ログはバックアップの実行時に作られます。"},
    };
    for (const auto& c : cases) {
        view.dialogs.boxes.clear();
        // logflg alone selects the closing sentence; the kind selects the file name and first
        // line.
        ASSERT_TRUE(view.store.WriteBool("Settings", "logflg", c.logging).ok());
        commands.OpenLogFile(c.kind);
        ASSERT_EQ(view.dialogs.boxes.size(), 1u) << c.file.toStdString();
        const uishared::BoxRequest& box = view.dialogs.boxes[0];
        EXPECT_EQ(box.text.split('\n').front(), c.first);
        EXPECT_TRUE(box.text.contains(view.dataFolder + c.file)) << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(c.why)) << box.text.toStdString();
        EXPECT_EQ(box.icon, uishared::BoxIcon::Information);
        EXPECT_EQ(box.owner, &view.owner);
    }
    EXPECT_TRUE(view.steps.isEmpty());
}

// With the error log present, the viewer is started and fails, and its box carries the same text
// StartFailureText gives for ENOENT. The missing option tool shows the fixed text expected here.
// Both boxes use the error icon over the owner window, and neither logs an open step.
TEST_F(OutsideCommandsWithoutWindow, ProgramsThatCannotStartAreNamedInABoxOverTheWindow) {
    test::TempDir data;
    test::WriteFile(data / "HX20Err.log", "");
    view.dataFolder = QString::fromStdString(data.path()) + "/";  // the viewer starts in it
    ASSERT_TRUE(view.store.WriteText("Settings", "LogEdit", "/no such viewer").ok());
    commands.OpenLogFile(LogKind::Error);
    commands.StartOptionTool();  // no option tool in the program folder
    ASSERT_EQ(view.dialogs.boxes.size(), 2u);
    EXPECT_EQ(view.dialogs.boxes[0].text, uishared::StartFailureText("/no such viewer", ENOENT));
    EXPECT_EQ(view.dialogs.boxes[1].text, "Exec Error 2");
    for (const uishared::BoxRequest& box : view.dialogs.boxes) {
        EXPECT_EQ(box.owner, &view.owner);
        EXPECT_EQ(box.icon, uishared::BoxIcon::Error);
    }
    EXPECT_TRUE(view.steps.isEmpty());
}

}  // namespace
}  // namespace hx::mainwin::commands
