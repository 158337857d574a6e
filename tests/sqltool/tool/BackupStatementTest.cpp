/*
 * Tests building BACKUP DATABASE statements from list entries. Each of the three choice texts adds
 * its WITH clause only when it is one of the known texts. Names and targets are quoted with their
 * closing characters doubled, and an entry with a control character gives an empty statement. The
 * list and customer forms keep one statement per entry, in order.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "sqltool/BackupStatement.h"

namespace hx::sqltool {
namespace {

DatabaseEntry Entry(std::string name, std::string media, std::string target, std::string output,
                    std::string rewind, std::string expiry) {
    // Every entry built here is checked.
    return {true,
            std::move(name),
            std::move(media),
            std::move(target),
            std::move(output),
            std::move(rewind),
            std::move(expiry)};
}

struct StatementCase {
    const char* what;
    DatabaseEntry entry;
    const char* run;
    // The statement for StatementUse::Preview, or null where it is not compared.
    const char* preview;
};

TEST(BackupStatement, OneStatementPerEntryByTheChoiceTexts) {
    // In these cases the preview differs from the run only by an N before a disk target. A media
    // that is not exactly DISK, even disk in lower case, becomes TAPE.
    const StatementCase cases[] = {
        {"disk, overwrite, no rewind, no check",
         Entry("sales", "DISK", "C:\\bk\\sales.bak", "既存のメディアに上書き", "しない", "しない"),
         "BACKUP DATABASE [sales] TO DISK = 'C:\\bk\\sales.bak' WITH INIT , NOUNLOAD , "
         "NAME = N'sales バックアップ', SKIP,  STATS = 10,  NOFORMAT",
         "BACKUP DATABASE [sales] TO DISK = N'C:\\bk\\sales.bak' WITH INIT , NOUNLOAD , "
         "NAME = N'sales バックアップ', SKIP,  STATS = 10,  NOFORMAT"},
        {"tape, append, rewind, check",
         Entry("db", "TAPE", "\\\\.\\TAPE0", "メディアに追加", "する", "する"),
         "BACKUP DATABASE [db] TO TAPE = '\\\\.\\TAPE0' WITH NOINIT , UNLOAD , "
         "NAME = N'db バックアップ', NOSKIP,  STATS = 10,  NOFORMAT",
         "BACKUP DATABASE [db] TO TAPE = '\\\\.\\TAPE0' WITH NOINIT , UNLOAD , "
         "NAME = N'db バックアップ', NOSKIP,  STATS = 10,  NOFORMAT"},
        {"append, rewind, no check",
         Entry("a", "DISK", "/bk/a.bak", "メディアに追加", "する", "しない"),
         "BACKUP DATABASE [a] TO DISK = '/bk/a.bak' WITH NOINIT , UNLOAD , "
         "NAME = N'a バックアップ', SKIP,  STATS = 10,  NOFORMAT",
         nullptr},
        {"\"]\" and \"'\" doubled, Japanese intact",
         Entry("売上]転'X", "DISK", "D:\\it's\\転.bak", "既存のメディアに上書き", "しない", "する"),
         "BACKUP DATABASE [売上]]転'X] TO DISK = 'D:\\it''s\\転.bak' WITH INIT , NOUNLOAD , "
         "NAME = N'売上]転''X バックアップ', NOSKIP,  STATS = 10,  NOFORMAT",
         nullptr},
        {"unknown choices add nothing", Entry("db", "DISK", "x", "?", "yes", "はい"),
         "BACKUP DATABASE [db] TO DISK = 'x' WITH NAME = N'db バックアップ', ", nullptr},
        {"lower-case disk is a tape",
         Entry("db", "disk", "x", "メディアに追加", "しない", "しない"),
         "BACKUP DATABASE [db] TO TAPE = 'x' WITH NOINIT , NOUNLOAD , "
         "NAME = N'db バックアップ', SKIP,  STATS = 10,  NOFORMAT",
         "BACKUP DATABASE [db] TO TAPE = 'x' WITH NOINIT , NOUNLOAD , "
         "NAME = N'db バックアップ', SKIP,  STATS = 10,  NOFORMAT"},
        {"a line break in the name gives nothing",
         Entry("db\r\nGO", "DISK", "x", "メディアに追加", "しない", "しない"), "", ""},
        {"a control character in the target gives nothing",
         Entry("db", "DISK", "x\ty", "メディアに追加", "しない", "しない"), "", ""},
    };
    // Inside the brackets only ] is doubled; inside quotes only ' is doubled.
    for (const StatementCase& c : cases) {
        EXPECT_EQ(BuildBackupStatement(c.entry), c.run) << c.what;
        if (c.preview) {
            EXPECT_EQ(BuildBackupStatement(c.entry, StatementUse::Preview), c.preview) << c.what;
        }
    }
}

TEST(BackupStatement, ListGivesOneStatementPerEntryInOrderCheckedOrNot) {
    // An empty list gives no statements.
    EXPECT_TRUE(BuildBackupStatements({}).empty());
    DatabaseList list{Entry("a", "DISK", "a", "", "", ""), Entry("b", "DISK", "b", "", "", ""),
                      Entry("c", "DISK", "c\n", "", "", "")};
    // An unchecked entry is still built.
    list[1].checked = false;
    const auto statements = BuildBackupStatements(list);
    ASSERT_EQ(statements.size(), 3u);
    // Entries with empty choice texts get only the NAME clause.
    EXPECT_EQ(statements[0], "BACKUP DATABASE [a] TO DISK = 'a' WITH NAME = N'a バックアップ', ");
    EXPECT_EQ(statements[1], "BACKUP DATABASE [b] TO DISK = 'b' WITH NAME = N'b バックアップ', ");
    EXPECT_EQ(statements[2], "") << "the position stays, the statement is blank";
}

TEST(BackupStatement, CustomerTargetsCarryNameAndTheTimeOfEachEntry) {
    std::tm local{};
    local.tm_year = 109;
    local.tm_mon = 0;
    local.tm_mday = 5;
    local.tm_hour = 8;
    local.tm_min = 3;
    local.tm_sec = 9;
    // The value -1 leaves daylight saving time for mktime to work out.
    local.tm_isdst = -1;
    std::time_t now = std::mktime(&local);
    const Clock clock = [&now] { return now++; };  // one second later for each entry
    const DatabaseList list{Entry("a", "DISK", "C:\\a.bak", "", "", ""),
                            Entry("b", "TAPE", "\\\\.\\TAPE0", "", "", "")};

    // Each target gets an underscore, the customer name with ' doubled, another underscore and the
    // local time the clock gives for that entry, so the second entry ends one second later (9 then
    // 10).
    const auto statements = BuildCustomerBackupStatements(list, "O'Neil 様", clock);
    ASSERT_EQ(statements.size(), 2u);
    EXPECT_EQ(statements[0],
              "BACKUP DATABASE [a] TO DISK = 'C:\\a.bak_O''Neil 様_2009年1月5日 8時3分9秒' WITH "
              "NAME = N'a バックアップ', ");
    EXPECT_EQ(statements[1],
              "BACKUP DATABASE [b] TO TAPE = '\\\\.\\TAPE0_O''Neil 様_2009年1月5日 8時3分10秒' "
              "WITH NAME = N'b バックアップ', ");

    // The clock goes on counting from the earlier call; only the empty name between the
    // underscores is checked here.
    EXPECT_NE(BuildCustomerBackupStatements(list, "", clock)[0].find("C:\\a.bak__2009"),
              std::string::npos)
        << "an empty customer name gives two underscores";
    // A line break in the customer name empties every statement of the list.
    EXPECT_EQ(BuildCustomerBackupStatements(list, "x\ny", clock),
              (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace hx::sqltool
