/*
 * Tests the file that holds the list of databases: seven lines per entry, written in CP932 with CR
 * LF, or in UTF-8 behind a byte order mark when a text needs it. ReadDatabaseList either takes a
 * list whole or refuses it, with EBADMSG and the line at fault, EILSEQ for bytes that are not
 * text, or the system's errno. It never changes the file it reads, except to create an empty one
 * where none exists. WriteDatabaseList must write what reads back the same, and
 * SetAsideDatabaseList moves a file that cannot be used to the first free backup name.
 */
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

// The first entry is checked and on disk; the second is unchecked and on tape, with the other two
// choice texts.
const std::string kTwoEntries = Cp932(
    "True\r\n売上\r\nDISK\r\nC:\\bk\\売上.bak\r\n既存のメディアに上書き\r\nしない\r\nしない\r\n"
    "False\r\nmaster\r\nTAPE\r\n\\\\.\\TAPE0\r\nメディアに追加\r\nする\r\nする\r\n");

// One entry's seven lines, each ended by CR LF, in UTF-8.
std::string EntryText(const char* flag, const std::string& name, const char* media = "TAPE",
                      const std::string& target = "t") {
    // The choice texts are the same for every entry made here; only the flag, name, media and
    // target vary.
    return std::string(flag) + "\r\n" + name + "\r\n" + media + "\r\n" + target +
           "\r\n既存のメディアに上書き\r\nしない\r\nする\r\n";
}

// The same in CP932, as the tool writes it.
std::string EntryLines(const char* flag, const std::string& name, const char* media = "TAPE",
                       const std::string& target = "t") {
    return Cp932(EntryText(flag, name, media, target));
}

struct ListCase {
    const char* what;
    std::string bytes;
    std::vector<std::pair<bool, std::string>> entries;  // checked, name
    // Checked only when true: writing the read list must then give the very bytes that were read.
    bool sameBytesBack;
};

TEST(DatabaseListFile, ReadsHandEditedFilesAndWritesThemBack) {
    // A hundred thousand characters on one line are still read whole.
    const std::string longName(100000, 'x');
    const std::string ab = EntryLines("True", "a") + EntryLines("False", "b");
    std::string lf = ab, cr = ab, mixed = ab;
    // lf keeps only LF ends and cr keeps only CR ends, while mixed turns the ends around b into a
    // lone CR before it and a lone LF after it.
    std::erase(lf, '\r');
    std::erase(cr, '\n');
    mixed.replace(mixed.find("\r\nb\r\n"), 5, "\rb\n");
    // A flag other than the exact text True reads as unchecked, and empty lines after the last
    // entry do not make an entry.
    const ListCase cases[] = {
        {"two entries round trip", kTwoEntries, {{true, "売上"}, {false, "master"}}, true},
        {"only exactly True is checked",
         EntryLines("true", "a") + EntryLines("TRUE", "b") + EntryLines("FALSE", "c"),
         {{false, "a"}, {false, "b"}, {false, "c"}},
         false},
        {"empty lines at the end are no entry",
         EntryLines("True", "a") + "\r\n\r\n",
         {{true, "a"}},
         false},
        {"lone LF line ends", lf, {{true, "a"}, {false, "b"}}, false},
        {"lone CR line ends", cr, {{true, "a"}, {false, "b"}}, false},
        {"mixed line ends", mixed, {{true, "a"}, {false, "b"}}, false},
        {"a name with blanks and brackets", EntryLines("True", " [x]' "), {{true, " [x]' "}}, true},
        {"a long line", EntryLines("True", longName), {{true, longName}}, true},
        {"UTF-8 with a mark for what CP932 lacks",
         "\xEF\xBB\xBF" + EntryText("True", "Café", "DISK", "/bk/Café.bak"),
         {{true, "Café"}},
         true},
        {"an empty file", "", {}, true},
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

// A list is taken whole or not at all: nothing is run from a list read in part, and the file
// stays as it is for the caller to set aside.
TEST(DatabaseListFile, AListThatIsNotWholeIsRefusedWithItsLine) {
    // In UTF-8; each case is written in CP932.
    const std::string first =
        "True\r\nSales\r\nDISK\r\n/srv/bak/"
        "Sales.bak\r\n既存のメディアに上書き\r\nしない\r\nしない\r\n";
    std::string lfCr = first + first;
    // Each CR LF becomes LF CR; the step of 2 passes over the pair just written.
    for (std::size_t at = 0; (at = lfCr.find("\r\n", at)) != std::string::npos; at += 2)
        lfCr.replace(at, 2, "\n\r");
    std::string trues;
    for (int i = 0; i < 50000; ++i)
        trues += "True\r\n";
    const struct {
        const char* what;
        std::string bytes;
        int line;
    } cases[] = {
        {"the second entry cut after four lines",
         first + "True\r\nSales\r\nDISK\r\n/srv/bak/Sales.b\r\n", 12},
        {"cut inside the name", first + "True\r\nSale", 9},
        {"the last line without its end", first.substr(0, first.size() - 2), 7},
        {"LF CR line ends", lfCr, 2},
        {"fifty thousand lines of True", trues, 3},
        {"a flag line alone", "True\r\n", 2},
        {"text no entry takes in", "True;a;DISK;t;o;r;e", 1},
        {"a flag that is no flag", EntryText("Yes", "a"), 1},
        {"an empty name", EntryText("True", "a") + EntryText("False", ""), 9},
        {"a blank name", EntryText("True", "  "), 2},
        {"a control character in the name", EntryText("True", "a\tb"), 2},
        {"a media in lower case", EntryText("True", "a", "disk"), 3},
        {"an empty target", EntryText("True", "a", "DISK", ""), 4},
        {"a control character in the target", EntryText("True", "a", "DISK", "/x\x1b.bak"), 4},
        {"an output state that is no choice",
         "True\r\na\r\nTAPE\r\nt\r\nINIT\r\nしない\r\nする\r\n", 5},
        {"a tape rewind that is no choice",
         "True\r\na\r\nTAPE\r\nt\r\nメディアに追加\r\nし\r\nする\r\n", 6},
        {"an expiry check that is no choice",
         "True\r\na\r\nTAPE\r\nt\r\nメディアに追加\r\nしない\r\n\r\n" + EntryText("True", "b"), 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string path = dir / "hxopt.hxo";
        const std::string bytes = Cp932(c.bytes);
        test::WriteFile(path, bytes);
        std::string damage;
        auto read = ReadDatabaseList(path, &damage);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error(), EBADMSG);
        // The damage text starts with the line number, followed by a space.
        EXPECT_EQ(damage.substr(0, damage.find(' ')), std::to_string(c.line)) << damage;
        EXPECT_EQ(test::ReadFile(path), bytes);
    }
}

// Whatever the byte a list is cut after, it reads as the entries it holds whole, or is
// refused; it never gives an entry with a cut text.
TEST(DatabaseListFile, AListCutAtAnyByteReadsWholeEntriesOrNone) {
    // The second list starts with the mark and holds a text that CP932 lacks, so it is read as
    // UTF-8.
    const std::string utf8Two = "\xEF\xBB\xBF" + EntryText("True", "Café", "DISK", "/bk/Café.bak") +
                                EntryText("False", "b");
    for (const std::string& bytes : {kTwoEntries, utf8Two}) {
        test::TempDir dir;
        const std::string path = dir / "hxopt.hxo";
        test::WriteFile(path, bytes);
        const DatabaseList whole = ReadDatabaseList(path).value();
        ASSERT_EQ(whole.size(), 2u);
        int read = 0;
        // Every prefix is tried, from no bytes up to the whole file.
        for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
            SCOPED_TRACE("cut after byte " + std::to_string(cut));
            const std::string prefix = bytes.substr(0, cut);
            test::WriteFile(path, prefix);
            auto list = ReadDatabaseList(path);
            EXPECT_EQ(test::ReadFile(path), prefix);
            if (!list.ok()) {
                // A cut can fall inside a multi-byte character, which gives EILSEQ rather than
                // EBADMSG.
                EXPECT_TRUE(list.error() == EBADMSG || list.error() == EILSEQ) << list.error();
                continue;
            }
            ++read;
            ASSERT_LE(list->size(), whole.size());
            // An accepted prefix must equal the first entries of the whole list, as many as it
            // holds.
            EXPECT_EQ(*list, DatabaseList(whole.begin(), whole.begin() + list->size()));
        }
        // No bytes (and the mark alone), then each entry with its last line ended by CR, or by
        // CR LF.
        EXPECT_EQ(read, bytes == kTwoEntries ? 5 : 6);
    }
}

TEST(DatabaseListFile, MissingFileIsCreatedEmptyAndUnreadableOnesAreReported) {
    test::TempDir dir;
    // A missing list reads as empty and leaves an empty file at its name.
    auto read = ReadDatabaseList(dir / "hxopt.hxo");
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read->empty());
    EXPECT_EQ(test::ReadFile(dir / "hxopt.hxo"), "");

    test::MakeDirs(dir / "folder.hxo");
    EXPECT_FALSE(ReadDatabaseList(dir / "folder.hxo").ok());

    test::WriteFile(dir / "bad.hxo", "True\r\n\x81\x20\r\n");  // no CP932 character
    EXPECT_EQ(ReadDatabaseList(dir / "bad.hxo").error(), EILSEQ);
    EXPECT_EQ(test::ReadFile(dir / "bad.hxo"), "True\r\n\x81\x20\r\n");

    // A missing parent folder is not created, and the read fails.
    EXPECT_FALSE(ReadDatabaseList(dir / "no/such/folder/hxopt.hxo").ok());

    ASSERT_EQ(mkfifo((dir / "fifo.hxo").c_str(), 0600), 0);
    EXPECT_EQ(ReadDatabaseList(dir / "fifo.hxo").error(), EINVAL);  // at once, never waiting

    // Text the entries do not take in would be lost at the next save.
    for (const std::string bytes :
         {"True;a;DISK;t;o;r;e", "True\r\na\r\nDISK\r\nt\r\no\r\nr\r\ne\r\nb\r\n"}) {
        test::WriteFile(dir / "cut.hxo", bytes);
        // A single line holding every field, and a whole entry followed by one extra line, are
        // both refused.
        EXPECT_EQ(ReadDatabaseList(dir / "cut.hxo").error(), EBADMSG) << bytes;
        EXPECT_EQ(test::ReadFile(dir / "cut.hxo"), bytes);
    }
}

TEST(DatabaseListFile, SettingAsideTakesTheFirstFreeNameAndReplacesNothing) {
    test::TempDir dir;
    const std::string path = dir / "hxopt.hxo";
    // With no file at the name there is nothing to move, and the call gives ENOENT.
    EXPECT_EQ(SetAsideDatabaseList(path).error(), ENOENT);
    const std::string names[] = {path + ".bak", path + ".bak-2", path + ".bak-3"};
    for (int i = 0; i < 3; ++i) {
        // A file is made again each round because setting it aside moved the last one away, so the
        // names run .bak, .bak-2 and .bak-3.
        test::WriteFile(path, "unreadable " + std::to_string(i));
        auto aside = SetAsideDatabaseList(path);
        ASSERT_TRUE(aside.ok());
        EXPECT_EQ(*aside, names[i]);
    }
    // With .bak to .bak-3 taken, the folder goes to .bak-4 along with its content.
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
    // The file is write-only for its owner, so the missing read right is what must refuse the
    // read.
    ASSERT_EQ(chmod(path.c_str(), 0200), 0);
    test::GiveToUnprivileged(path, dir.path());
    test::GiveToUnprivileged(dir.path(), dir.path());
    // Root would read the file anyway, so the checks run through RunUnprivileged after
    // GiveToUnprivileged on the file and the folder; the lambda returns an empty text on success
    // and otherwise what went wrong.
    const std::string failure = test::RunUnprivileged([&]() -> std::string {
        auto read = ReadDatabaseList(path);
        if (read.ok() || read.error() != EACCES) return "the file was not refused";
        auto aside = SetAsideDatabaseList(path);
        if (!aside.ok() || *aside != path + ".bak") return "the file was not set aside";
        return "";
    });
    EXPECT_EQ(failure, "");
    // The read right is given back so that the test can compare the set-aside bytes.
    ASSERT_EQ(chmod((path + ".bak").c_str(), 0600), 0);
    EXPECT_EQ(test::ReadFile(path + ".bak"), kTwoEntries);
}

TEST(DatabaseListFile, FailedWriteLeavesTheOldFile) {
    test::TempDir dir;
    const std::string path = dir / "hxopt.hxo";
    test::WriteFile(path, kTwoEntries);
    // Without the write right on the folder, nothing new can be made in it. Root is not held back
    // by that, so the refusal is expected only for other users.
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
