#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <filesystem>
#include <functional>

#include "common/settings/ProgramSettings.h"
#include "platform/Cp932.h"
#include "sqltool/tray/TTrayIcon.h"
#include "tests/sqltool/tool/SqlToolFixture.h"

namespace hx::test {
namespace {

using TFrmsqlStartupTest = SqlToolFixture;

TEST_F(TFrmsqlStartupTest, ArgumentsStartHiddenAndTheTrayDecideWhetherTheWindowShows) {
    struct Case {
        const char* what;
        QStringList arguments;
        bool startHidden;
        bool tray;
        bool ends;
        bool shown;
    };
    const Case cases[] = {
        {"no arguments", {}, false, true, true, false},
        {"-no", {"-no"}, false, true, false, true},
        {"-no with start-hidden", {"-no"}, true, true, false, false},
        {"-no with start-hidden, no tray", {"-no"}, true, false, false, true},
        {"another argument", {"-x"}, false, true, false, false},
        {"another argument, no tray", {"-x"}, false, false, false, true},
        {"-no among others", {"-x", "-no"}, false, true, false, true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(std::filesystem::path(StorePath()).parent_path());
        std::filesystem::remove(ListPath());
        if (c.startHidden) {
            ASSERT_TRUE(store.WriteBool(common::kSqlSettingsKey, "Tray", true).ok());
        }
        const bool storeBefore = std::filesystem::exists(StorePath());
        dialogs.boxes.clear();
        trayAvailable = c.tray;
        auto window = MakeWindow();
        const sqltool::SqlToolStartup startup = window->FormCreate(c.arguments);
        EXPECT_EQ(startup.endRequested, c.ends) << c.what;
        EXPECT_EQ(startup.shown, c.shown) << c.what;
        EXPECT_EQ(window->isVisible(), c.shown) << c.what;
        EXPECT_EQ(area->docked(), c.tray) << c.what << ": the icon is there either way";
        if (c.ends) {
            ASSERT_EQ(dialogs.boxes.size(), 1u) << c.what;
            EXPECT_EQ(dialogs.boxes[0].text,
                      "これは、Hozonix2000オプションツールです。\r\nHozonix2000 "
                      "Ver1.20以降から起動して下さい。");
            EXPECT_EQ(dialogs.boxes[0].icon, uishared::BoxIcon::Warning);
            EXPECT_EQ(dialogs.boxes[0].buttons, std::vector{uishared::BoxButton::Yes});
            EXPECT_FALSE(std::filesystem::exists(ListPath())) << c.what;
            EXPECT_EQ(std::filesystem::exists(StorePath()), storeBefore) << c.what;
        } else {
            EXPECT_TRUE(dialogs.boxes.empty()) << c.what;
            EXPECT_EQ(ReadFile(ListPath()), "") << c.what << ": a missing list is made empty";
        }
    }
}

TEST_F(TFrmsqlStartupTest, MinimisingHidesIntoTheTrayAndTheTrayBringsItBack) {
    auto window = MakeWindow();
    window->FormCreate({"-no"});
    window->MinimizeToTray();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(area->docked());

    QMenu& menu = window->TrayMenu();
    ASSERT_EQ(menu.actions().size(), 6);
    EXPECT_EQ(menu.defaultAction()->text(), "メイン画面表示(&O)");
    EXPECT_EQ(menu.actions()[2], &Find<QAction>(*window, "Action_DB_Backup"));
    EXPECT_EQ(menu.actions()[5], &Find<QAction>(*window, "Action_Exit"));
    menu.defaultAction()->trigger();
    EXPECT_TRUE(window->isVisible());

    window->MinimizeToTray();
    area->Click(sqltool::TrayActivity::LeftDouble);
    EXPECT_TRUE(window->isVisible()) << "a double click on the icon";
    EXPECT_EQ(window->TrayIcon().TipHelp(), "HXSQL");
}

TEST_F(TFrmsqlStartupTest, WithoutATrayMinimisingKeepsTheWindowReachable) {
    trayAvailable = false;
    auto window = MakeWindow();
    window->FormCreate({"-no"});
    window->MinimizeToTray();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TFrmsqlStartupTest, ExitSavesSettingsAndListAndHelpAndClientChooserUseTheirFiles) {
    auto window = MakeWindow();
    window->FormCreate({"-no"});
    window->SetEntries({{false, "db", "DISK", "C:\\db.bak", "メディアに追加", "しない", "する"}});
    Find<QLineEdit>(*window, "Edit_user").setText("sa");

    dialogs.openFileAnswers.push_back({"/opt/mssql-tools/bin/sqlcmd"});
    Find<QAction>(*window, "Action_open_isql").trigger();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].filter, "sqlcmd (sqlcmd);;isql.exe (isql.exe)");
    EXPECT_EQ(Find<QLineEdit>(*window, "Edit_isql").text(), "/opt/mssql-tools/bin/sqlcmd");

    Find<QAction>(*window, "Help2").trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1u) << "no help file";
    EXPECT_TRUE(opened.empty());
    WriteFile(common::ProgramFolder() + "hxopt.hlp", "help");
    Find<QAction>(*window, "Help2").trigger();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("/hxopt.hlp"));

    Find<QAction>(*window, "Action_Exit").trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(
        ReadFile(ListPath()),
        platform::Utf8ToCp932("False\r\ndb\r\nDISK\r\nC:\\db.bak\r\nメディアに追加\r\nしない\r\n"
                              "する\r\n")
            .value());
    EXPECT_EQ(*store.OpenKey(common::kSqlWindowKey).ReadText("User_isql"),
              "/opt/mssql-tools/bin/sqlcmd");
}

TEST_F(TFrmsqlStartupTest, AListThatCannotBeReadIsSetAsideAndTheListShownIsWritten) {
    const std::string bad = "True\r\n\x81\x20\r\n";  // no CP932 character
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"garbage bytes", [&] { WriteFile(ListPath(), bad); }},
        {"a folder of that name", [&] { std::filesystem::create_directories(ListPath() + "/x"); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(ListPath().c_str(), 0600), 0); }},
        {"text no entry takes in", [&] { WriteFile(ListPath(), "True;db;TAPE;t;o;r;e"); }},
        {"no read right",
         [&] {
             WriteFile(ListPath(), "True\r\ndb\r\n");
             std::filesystem::permissions(ListPath(), std::filesystem::perms::owner_write);
         }},
    };
    for (const Case& c : cases) {
        if (geteuid() == 0 && std::string(c.what) == "no read right") continue;  // root reads all
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(common::ProgramFolder());
        std::filesystem::create_directories(common::ProgramFolder());
        // An earlier one is never overwritten.
        WriteFile(ListPath() + ".bak", "earlier");
        c.make();
        dialogs.boxes.clear();
        auto window = MakeWindow();
        window->FormCreate({"-no"});
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text,
                  QStringLiteral("データベースリストファイルがオープン出来ませんでした。\n"
                                 "読み込めなかったファイルは「%1」として残しました。")
                      .arg(QString::fromStdString(ListPath() + ".bak-2")));
        EXPECT_EQ(dialogs.boxes[0].icon, uishared::BoxIcon::Question);
        EXPECT_EQ(ReadFile(ListPath() + ".bak"), "earlier");
        EXPECT_TRUE(window->Entries().empty());

        window->SetEntries({{true, "db", "TAPE", "t", "o", "r", "e"}});
        EXPECT_TRUE(window->close());
        EXPECT_EQ(ReadFile(ListPath()), "True\r\ndb\r\nTAPE\r\nt\r\no\r\nr\r\ne\r\n");
        EXPECT_EQ(dialogs.boxes.size(), 1u) << "said once";
        std::filesystem::permissions(ListPath() + ".bak-2", std::filesystem::perms::owner_all);
        EXPECT_EQ(std::filesystem::is_directory(ListPath() + ".bak-2"),
                  std::string(c.what) == "a folder of that name");
    }
}

TEST_F(TFrmsqlStartupTest, AListThatCanBeNeitherReadNorSetAsideIsSetAsideAtTheClose) {
    const std::string bad = "True\r\n\x81\x20\r\n";
    std::filesystem::create_directories(common::ProgramFolder());
    WriteFile(ListPath(), bad);
    // Every name it could be kept under is taken.
    WriteFile(ListPath() + ".bak", "earlier");
    for (int n = 2; n <= 1000; ++n)
        WriteFile(ListPath() + ".bak-" + std::to_string(n), "earlier");
    auto window = MakeWindow();
    window->FormCreate({"-no"});
    ASSERT_EQ(dialogs.texts(),
              QStringList{"データベースリストファイルがオープン出来ませんでした。"});
    window->SetEntries({{true, "db", "TAPE", "t", "o", "r", "e"}});

    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].icon, uishared::BoxIcon::Error);
    EXPECT_EQ(ReadFile(ListPath()), bad);

    std::filesystem::remove(ListPath() + ".bak-500");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ReadFile(ListPath() + ".bak-500"), bad);
    EXPECT_EQ(ReadFile(ListPath()), "True\r\ndb\r\nTAPE\r\nt\r\no\r\nr\r\ne\r\n");
}

TEST_F(TFrmsqlStartupTest, AnEntryWithAnEmptyNameKeepsTheEntriesAfterIt) {
    const std::string list =
        "True\r\na\r\nDISK\r\n/a.bak\r\no\r\nr\r\ne\r\n"
        "False\r\n\r\nDISK\r\n/x.bak\r\no\r\nr\r\ne\r\n"
        "True\r\nc\r\nTAPE\r\nt\r\no\r\nr\r\ne\r\n";
    std::filesystem::create_directories(common::ProgramFolder());
    WriteFile(ListPath(), list);
    auto window = MakeWindow();
    window->FormCreate({"-no"});
    ASSERT_EQ(window->Entries().size(), 3u);
    EXPECT_EQ(window->Entries()[1].name, "");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ReadFile(ListPath()), list);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// A list edited elsewhere may end its lines in CR alone, or in a mix: every entry is shown and
// written back whole.
TEST_F(TFrmsqlStartupTest, EveryKindOfLineEndKeepsEveryEntry) {
    const std::string crLf =
        "True\r\na\r\nDISK\r\n/a.bak\r\no\r\nr\r\ne\r\n"
        "False\r\nb\r\nDISK\r\n/b.bak\r\no\r\nr\r\ne\r\n"
        "True\r\nc\r\nTAPE\r\nt\r\no\r\nr\r\ne\r\n";
    std::string cr = crLf, lf = crLf, mixed = crLf;
    std::erase(cr, '\n');
    std::erase(lf, '\r');
    mixed.replace(mixed.find("\r\nb\r\n"), 5, "\rb\n");
    for (const std::string& list : {cr, lf, mixed, crLf}) {
        SCOPED_TRACE(list);
        std::filesystem::create_directories(common::ProgramFolder());
        WriteFile(ListPath(), list);
        auto window = MakeWindow();
        window->FormCreate({"-no"});
        ASSERT_EQ(window->Entries().size(), 3u);
        EXPECT_EQ(window->Entries()[1],
                  (sqltool::DatabaseEntry{false, "b", "DISK", "/b.bak", "o", "r", "e"}));
        EXPECT_TRUE(window->close());
        EXPECT_EQ(ReadFile(ListPath()), crLf);
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(TFrmsqlStartupTest, AListThatCannotBeWrittenKeepsTheWindowOpenUnlessTheSessionEnds) {
    auto window = MakeWindow();
    window->FormCreate({"-no"});
    window->SetEntries({{true, "db", "TAPE", "t", "o", "r", "e"}});
    std::filesystem::remove(ListPath());
    std::filesystem::create_directories(ListPath() + "/x");  // a folder in the file's place
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].icon, uishared::BoxIcon::Error);
    window->CloseForSessionEnd();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.boxes.size(), 1u) << "a session end asks nothing";
}

}  // namespace
}  // namespace hx::test
