#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/Cp932.h"
#include "sqltool/DatabaseListFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

namespace hx::sqltool {
namespace {

std::string Cp932(const std::string& utf8) {
    return platform::Utf8ToCp932(utf8).value();
}

const std::string kTwoEntries = Cp932(
    "True\r\n売上\r\nDISK\r\nC:\\bk\\売上.bak\r\n既存のメディアに上書き\r\nしない\r\nしない\r\n"
    "False\r\nmaster\r\nTAPE\r\n\\\\.\\TAPE0\r\nメディアに追加\r\nする\r\nする\r\n");

struct ListCase {
    const char* what;
    std::string bytes;
    std::vector<std::pair<bool, std::string>> entries;  // checked, name
    bool sameBytesBack;
};

TEST(DatabaseListFile, ReadsHandEditedFilesAndWritesThemBack) {
    const std::string longName(100000, 'x');
    const ListCase cases[] = {
        {"two entries round trip", kTwoEntries, {{true, "売上"}, {false, "master"}}, true},
        {"only exactly True is checked",
         "true\r\na\r\nDISK\r\nt\r\no\r\nr\r\ne\r\nTRUE\r\nb\r\nDISK\r\nt\r\no\r\nr\r\ne\r\n",
         {{false, "a"}, {false, "b"}},
         false},
        {"an empty name line is an entry like any other",
         "True\r\na\r\nDISK\r\nt\r\no\r\nr\r\ne\r\nFalse\r\n\r\nDISK\r\nt\r\no\r\nr\r\ne\r\n"
         "True\r\nc\r\nDISK\r\nt\r\no\r\nr\r\ne\r\n",
         {{true, "a"}, {false, ""}, {true, "c"}},
         true},
        {"empty lines at the end are no entry",
         "True\r\na\r\nDISK\r\nt\r\no\r\nr\r\ne\r\n\r\n\r\n",
         {{true, "a"}},
         false},
        {"a short last entry",
         "True\r\na\r\nDISK\r\nt\r\no\r\nr\r\ne\r\nTrue\r\nb\r\nDISK\r\n",
         {{true, "a"}, {true, "b"}},
         false},
        {"lone LF line ends", "True\na\nDISK\nt\no\nr\ne\n", {{true, "a"}}, false},
        {"lone CR line ends",
         "True\ra\rDISK\rt\ro\rr\re\rFalse\rb\rDISK\rt\ro\rr\re\rTrue\rc\rTAPE\rt\ro\rr\re\r",
         {{true, "a"}, {false, "b"}, {true, "c"}},
         false},
        {"mixed line ends",
         "True\r\na\nDISK\rt\r\no\nr\re\r\nFalse\rb\r\nDISK\nt\no\rr\r\ne",
         {{true, "a"}, {false, "b"}},
         false},
        {"a long line",
         "True\r\n" + longName + "\r\nDISK\r\nt\r\no\r\nr\r\ne\r\n",
         {{true, longName}},
         true},
        {"UTF-8 with a mark for what CP932 lacks",
         "\xEF\xBB\xBFTrue\r\nCafé\r\nDISK\r\n/bk/Café.bak\r\no\r\nr\r\ne\r\n",
         {{true, "Café"}},
         true},
        {"an empty file", "", {}, true},
        {"a flag line alone", "True\r\n", {}, false},
    };
    for (const ListCase& c : cases) {
        test::TempDir dir;
        const std::string path = dir / "hxopt.hxo";
        test::WriteFile(path, c.bytes);
        auto read = ReadDatabaseList(path);
        ASSERT_TRUE(read.ok()) << c.what;
        ASSERT_EQ(read->size(), c.entries.size()) << c.what;
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ((*read)[i].checked, c.entries[i].first) << c.what;
            EXPECT_EQ((*read)[i].name, c.entries[i].second) << c.what;
        }
        ASSERT_TRUE(WriteDatabaseList(path, *read).ok()) << c.what;
        if (c.sameBytesBack) {
            EXPECT_EQ(test::ReadFile(path), c.bytes) << c.what;
        }
        auto again = ReadDatabaseList(path);
        ASSERT_TRUE(again.ok());
        EXPECT_EQ(*again, *read) << c.what << ": what is written reads back the same";
    }
}

TEST(DatabaseListFile, ShortLastEntryReadsEmptyTexts) {
    test::TempDir dir;
    test::WriteFile(dir / "l", "True\r\nb\r\nTAPE\r\n");
    auto read = ReadDatabaseList(dir / "l");
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0], (DatabaseEntry{true, "b", "TAPE", "", "", "", ""}));
}

TEST(DatabaseListFile, MissingFileIsCreatedEmptyAndUnreadableOnesAreReported) {
    test::TempDir dir;
    auto read = ReadDatabaseList(dir / "hxopt.hxo");
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read->empty());
    EXPECT_EQ(test::ReadFile(dir / "hxopt.hxo"), "");

    test::MakeDirs(dir / "folder.hxo");
    EXPECT_FALSE(ReadDatabaseList(dir / "folder.hxo").ok());

    test::WriteFile(dir / "bad.hxo", "True\r\n\x81\x20\r\n");  // no CP932 character
    EXPECT_EQ(ReadDatabaseList(dir / "bad.hxo").error(), EILSEQ);
    EXPECT_EQ(test::ReadFile(dir / "bad.hxo"), "True\r\n\x81\x20\r\n");

    EXPECT_FALSE(ReadDatabaseList(dir / "no/such/folder/hxopt.hxo").ok());

    ASSERT_EQ(mkfifo((dir / "fifo.hxo").c_str(), 0600), 0);
    EXPECT_EQ(ReadDatabaseList(dir / "fifo.hxo").error(), EINVAL);  // at once, never waiting

    // Text the entries do not take in would be lost at the next save.
    for (const std::string bytes :
         {"True;a;DISK;t;o;r;e", "True\r\na\r\nDISK\r\nt\r\no\r\nr\r\ne\r\nb\r\n"}) {
        test::WriteFile(dir / "cut.hxo", bytes);
        EXPECT_EQ(ReadDatabaseList(dir / "cut.hxo").error(), EBADMSG) << bytes;
        EXPECT_EQ(test::ReadFile(dir / "cut.hxo"), bytes);
    }
}

TEST(DatabaseListFile, SettingAsideTakesTheFirstFreeNameAndReplacesNothing) {
    test::TempDir dir;
    const std::string path = dir / "hxopt.hxo";
    EXPECT_EQ(SetAsideDatabaseList(path).error(), ENOENT);
    const std::string names[] = {path + ".bak", path + ".bak-2", path + ".bak-3"};
    for (int i = 0; i < 3; ++i) {
        test::WriteFile(path, "unreadable " + std::to_string(i));
        auto aside = SetAsideDatabaseList(path);
        ASSERT_TRUE(aside.ok());
        EXPECT_EQ(*aside, names[i]);
    }
    test::MakeDirs(path + "/inside");  // a folder goes aside whole
    ASSERT_TRUE(SetAsideDatabaseList(path).ok());
    EXPECT_EQ(test::ListTreeText(dir.path()),
              "hxopt.hxo.bak\nhxopt.hxo.bak-2\nhxopt.hxo.bak-3\nhxopt.hxo.bak-4/\n"
              "hxopt.hxo.bak-4/inside/\n");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(test::ReadFile(names[i]), "unreadable " + std::to_string(i));
}

TEST(DatabaseListFile, AFileWithoutReadRightIsRefusedAndSetAside) {
    test::TempDir dir;
    const std::string path = dir / "hxopt.hxo";
    test::WriteFile(path, kTwoEntries);
    ASSERT_EQ(chmod(path.c_str(), 0200), 0);
    test::GiveToUnprivileged(path, dir.path());
    test::GiveToUnprivileged(dir.path(), dir.path());
    const std::string failure = test::RunUnprivileged([&]() -> std::string {
        auto read = ReadDatabaseList(path);
        if (read.ok() || read.error() != EACCES) return "the file was not refused";
        auto aside = SetAsideDatabaseList(path);
        if (!aside.ok() || *aside != path + ".bak") return "the file was not set aside";
        return "";
    });
    EXPECT_EQ(failure, "");
    ASSERT_EQ(chmod((path + ".bak").c_str(), 0600), 0);
    EXPECT_EQ(test::ReadFile(path + ".bak"), kTwoEntries);
}

TEST(DatabaseListFile, FailedWriteLeavesTheOldFile) {
    test::TempDir dir;
    const std::string path = dir / "hxopt.hxo";
    test::WriteFile(path, kTwoEntries);
    chmod(dir.path().c_str(), 0500);
    const bool refused = !WriteDatabaseList(path, {}).ok();
    chmod(dir.path().c_str(), 0700);
    if (geteuid() != 0) {
        EXPECT_TRUE(refused);
    }
    if (refused) {
        EXPECT_EQ(test::ReadFile(path), kTwoEntries);
    }
}

}  // namespace
}  // namespace hx::sqltool
