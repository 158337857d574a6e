#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <filesystem>
#include <functional>

#include "common/settings/ProgramSettings.h"
#include "platform/Cp932.h"
#include "platform/TextFile.h"
#include "sqltool/BackupStatement.h"
#include "sqltool/tray/TTrayIcon.h"
#include "tests/sqltool/tool/SqlToolFixture.h"
#include "tests/sqltool/tool/run/StandInClient.h"

namespace hx::test {
namespace {

using TFrmsqlStartupTest = SqlToolFixture;

TEST_F(TFrmsqlStartupTest, ArgumentsStartHiddenAndTheTrayDecideWhetherTheWindowShows) {
    // One startup: the arguments, whether the stored "Tray" flag is set beforehand, whether a tray
    // area exists, and the expected end request and visibility.
    struct Case {
        const char* what;
        QStringList arguments;
        bool startHidden;
        bool tray;
        bool ends;
        bool shown;
    };
    // Traced from the table: without any argument the run ends without showing. With "-no"
    // anywhere it shows unless the stored flag hides it into an existing tray. Any other argument
    // stays hidden when a tray exists. Without a tray a run that does not end is always shown.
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
        // Deletes the settings store's folder and the list file so every case starts from no
        // stored settings and no list.
        std::filesystem::remove_all(std::filesystem::path(StorePath()).parent_path());
        std::filesystem::remove(ListPath());
        if (c.startHidden) {
            ASSERT_TRUE(store.WriteBool(common::kSqlSettingsKey, "Tray", true).ok());
        }
        // Records whether the store existed, so an ending run can be shown to create or delete no
        // settings.
        const bool storeBefore = std::filesystem::exists(StorePath());
        dialogs.boxes.clear();
        trayAvailable = c.tray;
        auto window = MakeWindow();
        const sqltool::SqlToolStartup startup = window->FormCreate(c.arguments);
        EXPECT_EQ(startup.endRequested, c.ends) << c.what;
        EXPECT_EQ(startup.shown, c.shown) << c.what;
        EXPECT_EQ(window->isVisible(), c.shown) << c.what;
        // The icon is docked whenever a tray exists, even in the run that ends at once.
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
            // A run that goes on creates the list file when it is missing, and it starts empty.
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
    // The tray menu has six actions. The default one shows the window, index 2 is the window's own
    // backup action and index 5 its exit action, so both are shared with the main menu.
    ASSERT_EQ(menu.actions().size(), 6);
    EXPECT_EQ(menu.defaultAction()->text(), "メイン画面表示(&O)");
    EXPECT_EQ(menu.actions()[2], &Find<QAction>(*window, "Action_DB_Backup"));
    EXPECT_EQ(menu.actions()[5], &Find<QAction>(*window, "Action_Exit"));
    menu.defaultAction()->trigger();
    EXPECT_TRUE(window->isVisible());

    window->MinimizeToTray();
    // A left double click on the icon shows the window like the menu's default action.
    area->Click(sqltool::TrayActivity::LeftDouble);
    EXPECT_TRUE(window->isVisible()) << "a double click on the icon";
    EXPECT_EQ(window->TrayIcon().TipHelp(), "HXSQL");
}

TEST_F(TFrmsqlStartupTest, WithoutATrayMinimisingKeepsTheWindowReachable) {
    trayAvailable = false;
    auto window = MakeWindow();
    window->FormCreate({"-no"});
    // With no tray to hide into, minimising leaves the window visible so it can still be reached.
    window->MinimizeToTray();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TFrmsqlStartupTest, ExitSavesSettingsAndListAndHelpAndClientChooserUseTheirFiles) {
    auto window = MakeWindow();
    window->FormCreate({"-no"});
    // One entry is seven fields: enabled flag, database name, device, target and three option
    // texts.
    window->SetEntries({{false, "db", "DISK", "C:\\db.bak", "メディアに追加", "しない", "する"}});
    Find<QLineEdit>(*window, "Edit_user").setText("sa");

    dialogs.openFileAnswers.push_back({"/opt/mssql-tools/bin/sqlcmd"});
    Find<QAction>(*window, "Action_open_isql").trigger();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    // The client chooser offers sqlcmd first and isql.exe second, joined by Qt's ";;" filter
    // separator.
    EXPECT_EQ(dialogs.fileRequests[0].filter, "sqlcmd (sqlcmd);;isql.exe (isql.exe)");
    EXPECT_EQ(Find<QLineEdit>(*window, "Edit_isql").text(), "/opt/mssql-tools/bin/sqlcmd");

    Find<QAction>(*window, "Help2").trigger();
    // When hxopt.hlp is not in the program folder, Help2 shows one box and opens nothing.
    ASSERT_EQ(dialogs.boxes.size(), 1u) << "no help file";
    EXPECT_TRUE(opened.empty());
    WriteFile(common::ProgramFolder() + "hxopt.hlp", "help");
    Find<QAction>(*window, "Help2").trigger();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("/hxopt.hlp"));

    Find<QAction>(*window, "Action_Exit").trigger();
    EXPECT_FALSE(window->isVisible());
    // On exit the list is written in CP932 with CRLF line ends, one field per line, and the flag
    // is written as "False" or "True".
    EXPECT_EQ(
        ReadFile(ListPath()),
        platform::Utf8ToCp932("False\r\ndb\r\nDISK\r\nC:\\db.bak\r\nメディアに追加\r\nしない\r\n"
                              "する\r\n")
            .value());
    // The chosen client path is saved under User_isql in the window key of the store.
    EXPECT_EQ(*store.OpenKey(common::kSqlWindowKey).ReadText("User_isql"),
              "/opt/mssql-tools/bin/sqlcmd");
}

TEST_F(TFrmsqlStartupTest, AListThatCannotBeReadIsSetAsideAndTheListShownIsWritten) {
    // The lead byte 0x81 followed by a space forms no CP932 character, so decoding fails.
    const std::string bad = "True\r\n\x81\x20\r\n";  // no CP932 character
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    // Five ways the list can fail to load: undecodable bytes, a folder, a FIFO, one line no entry
    // parses, and a file without read permission.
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
        // Root ignores the permission bits, so the no-read-right case would load and is skipped.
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
        // One Question box names where the list was kept. The window starts with no entries rather
        // than part of the file.
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text,
                  QStringLiteral("データベースリストファイルがオープン出来ませんでした。\n"
                                 "読み込めなかったファイルは「%1」として残しました。")
                      .arg(QString::fromStdString(ListPath() + ".bak-2")));
        EXPECT_EQ(dialogs.boxes[0].icon, uishared::BoxIcon::Question);
        EXPECT_EQ(ReadFile(ListPath() + ".bak"), "earlier");
        EXPECT_TRUE(window->Entries().empty());

        // Closing writes the list shown, so the set-aside name has to hold the old object and the
        // list path is free for the new file.
        window->SetEntries({{true, "db", "TAPE", "t", "o", "r", "e"}});
        EXPECT_TRUE(window->close());
        EXPECT_EQ(ReadFile(ListPath()), "True\r\ndb\r\nTAPE\r\nt\r\no\r\nr\r\ne\r\n");
        EXPECT_EQ(dialogs.boxes.size(), 1u) << "said once";
        // Gives the owner every right on the set-aside object, because the no-read-right file
        // keeps its bits when it is moved there.
        std::filesystem::permissions(ListPath() + ".bak-2", std::filesystem::perms::owner_all);
        // Only the folder case leaves a directory under .bak-2, which shows the object is moved
        // whole rather than copied.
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
    // Fills .bak-2 through .bak-1000, 999 names, so with .bak every name is taken.
    for (int n = 2; n <= 1000; ++n)
        WriteFile(ListPath() + ".bak-" + std::to_string(n), "earlier");
    auto window = MakeWindow();
    window->FormCreate({"-no"});
    // With nowhere to keep the file, the box only says the list could not be opened and names no
    // kept file.
    ASSERT_EQ(dialogs.texts(),
              QStringList{"データベースリストファイルがオープン出来ませんでした。"});
    window->SetEntries({{true, "db", "TAPE", "t", "o", "r", "e"}});

    // Close refuses with an Error box and keeps the window open. The unreadable list is left
    // untouched instead of being overwritten.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].icon, uishared::BoxIcon::Error);
    EXPECT_EQ(ReadFile(ListPath()), bad);

    // Freeing one name in the middle lets the next close retry. The bad list moves to .bak-500,
    // the first free name, and the new list is written.
    std::filesystem::remove(ListPath() + ".bak-500");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ReadFile(ListPath() + ".bak-500"), bad);
    EXPECT_EQ(ReadFile(ListPath()), "True\r\ndb\r\nTAPE\r\nt\r\no\r\nr\r\ne\r\n");
}

// A list read in part is never run, shown or written back: it is set aside whole and said,
// and the scheduled run that follows builds no statement.
TEST_F(TFrmsqlStartupTest, AListThatIsNotWholeIsSetAsideSaidAndNeverRun) {
    // The last three fields of an entry in CP932. Appended to the first four lines they complete
    // one entry of seven lines.
    const std::string choices =
        platform::Utf8ToCp932("既存のメディアに上書き\r\nしない\r\nしない\r\n").value();
    const std::string first = "True\r\nSales\r\nDISK\r\n/srv/bak/Sales.bak\r\n" + choices;
    std::string lfCr = first + first;
    for (std::size_t at = 0; (at = lfCr.find("\r\n", at)) != std::string::npos; at += 2)
        lfCr.replace(at, 2, "\n\r");
    const struct {
        const char* what;
        std::string bytes;
        const char* damage;  // what the log pane says is wrong; "" for a whole list
    } cases[] = {
        {"whole", first, ""},
        {"the second entry cut after four lines",
         first + "True\r\nSales\r\nDISK\r\n/srv/bak/Sales.b\r\n",
         "12 行目: ファイルが項目の途中で終わっています (1 項目は 7 行です)。"},
        {"cut inside the name", first + "True\r\nSale", "9 行目: 行が改行で終わっていません。"},
        {"LF CR line ends", lfCr, "2 行目: データベース名がありません。"},
        {"an entry with an empty name", first + "False\r\n\r\nTAPE\r\nt\r\n" + choices,
         "9 行目: データベース名がありません。"},
    };
    StandInClient client;
    int calls = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(common::ProgramFolder());
        std::filesystem::create_directories(common::ProgramFolder());
        WriteFile(ListPath(), c.bytes);
        dialogs.boxes.clear();
        auto window = MakeWindow();
        window->FormCreate({"-no"});
        const bool whole = std::string(c.damage).empty();
        // A damaged list loads no entries at all, not the whole first entry that comes before the
        // damage.
        EXPECT_EQ(window->Entries().size(), whole ? 1u : 0u);
        const QString log = Find<QPlainTextEdit>(*window, "M_log").toPlainText();
        // The program folder was wiped, so .bak is free and is the name the list is set aside
        // under.
        const QString aside = QString::fromStdString(ListPath() + ".bak");
        if (whole) {
            EXPECT_TRUE(dialogs.boxes.empty());
            EXPECT_EQ(log, "");
        } else {
            EXPECT_EQ(dialogs.texts(),
                      QStringList{QStringLiteral("データベースリストファイルがオープン出来ません"
                                                 "でした。\n読み込めなかったファイルは「%1」と"
                                                 "して残しました。")
                                      .arg(aside)});
            // The log pane names the list path, the damage with its line number, and where the
            // bytes were kept.
            EXPECT_EQ(log, QStringLiteral("データベースリストファイル「%1」を読み込めません"
                                          "でした。 %2\n読み込めなかったファイルは「%3」として"
                                          "残しました。")
                               .arg(QString::fromStdString(ListPath()), QString::fromUtf8(c.damage),
                                    aside));
            // The set-aside file holds the original bytes exactly.
            EXPECT_EQ(ReadFile(ListPath() + ".bak"), c.bytes);
        }

        // The scheduled minute comes.
        now = 1796000000 - 1796000000 % 60;
        std::tm local{};
        // The spin boxes take local time, so the hour and minute come from the local calendar for
        // now.
        localtime_r(&now, &local);
        Find<QLineEdit>(*window, "Edit_isql").setText(QStringLiteral("sqlcmd"));
        // Uses sqlcmd as the client, checks CheckBox10 and RButton_day, and sets EdtH and EdtM to
        // the current hour and minute.
        Find<QCheckBox>(*window, "CheckBox10").setChecked(true);
        Find<QRadioButton>(*window, "RButton_day").setChecked(true);
        Find<QSpinBox>(*window, "EdtH").setValue(local.tm_hour);
        Find<QSpinBox>(*window, "EdtM").setValue(local.tm_min);
        window->SaveSettings();
        window->Timer_backupTimer();
        // calls counts client runs over all cases. Only a whole list adds one, so a damaged list
        // causes no run.
        if (whole) ++calls;
        ASSERT_EQ(client.Calls(), calls);
        if (whole) {
            // The client's input is the single statement built from the first entry, encoded as
            // text lines.
            EXPECT_EQ(client.Script(calls),
                      platform::EncodeTextLines({sqltool::BuildBackupStatement(
                          {true, "Sales", "DISK", "/srv/bak/Sales.bak", "既存のメディアに上書き",
                           "しない", "しない"})}));
        }

        EXPECT_TRUE(window->close());
        // A damaged list is never written back: the list file reads empty and the original bytes
        // stay only in .bak.
        EXPECT_EQ(ReadFile(ListPath()), whole ? c.bytes : "") << "the damaged list is not written";
        if (!whole) {
            EXPECT_EQ(ReadFile(ListPath() + ".bak"), c.bytes);
        }
    }
}

// A list edited elsewhere may end its lines in CR alone, or in a mix: every entry is shown and
// written back whole.
TEST_F(TFrmsqlStartupTest, EveryKindOfLineEndKeepsEveryEntry) {
    const std::string choices = "\r\nメディアに追加\r\nしない\r\nする\r\n";
    // Three entries in CP932 with CRLF, the form every variant must be written back in.
    const std::string crLf = platform::Utf8ToCp932("True\r\na\r\nDISK\r\n/a.bak" + choices +
                                                   "False\r\nb\r\nDISK\r\n/b.bak" + choices +
                                                   "True\r\nc\r\nTAPE\r\nt" + choices)
                                 .value();
    std::string cr = crLf, lf = crLf, mixed = crLf;
    // Dropping every LF leaves lines ending in CR alone.
    std::erase(cr, '\n');
    std::erase(lf, '\r');
    // Mixes the ends: the first entry's fourth line ends in CR alone and b's name line in LF
    // alone.
    mixed.replace(mixed.find("\r\nb\r\n"), 5, "\rb\n");
    for (const std::string& list : {cr, lf, mixed, crLf}) {
        SCOPED_TRACE(list);
        std::filesystem::create_directories(common::ProgramFolder());
        WriteFile(ListPath(), list);
        auto window = MakeWindow();
        window->FormCreate({"-no"});
        // All three entries load in each variant, and the middle entry keeps every field.
        ASSERT_EQ(window->Entries().size(), 3u);
        EXPECT_EQ(window->Entries()[1],
                  (sqltool::DatabaseEntry{false, "b", "DISK", "/b.bak", "メディアに追加", "しない",
                                          "する"}));
        EXPECT_TRUE(window->close());
        // Whatever the input used, the list is written back with CRLF.
        EXPECT_EQ(ReadFile(ListPath()), crLf);
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(TFrmsqlStartupTest, AListThatCannotBeWrittenKeepsTheWindowOpenUnlessTheSessionEnds) {
    auto window = MakeWindow();
    window->FormCreate({"-no"});
    window->SetEntries({{true, "db", "TAPE", "t", "o", "r", "e"}});
    std::filesystem::remove(ListPath());
    // A folder at the list path makes writing the list fail.
    std::filesystem::create_directories(ListPath() + "/x");  // a folder in the file's place
    // An ordinary close fails with one Error box and keeps the window visible so the entries are
    // not lost.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].icon, uishared::BoxIcon::Error);
    // A session-end close hides the window even though the list still cannot be written, and it
    // shows no further box.
    window->CloseForSessionEnd();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.boxes.size(), 1u) << "a session end asks nothing";
}

}  // namespace
}  // namespace hx::test
