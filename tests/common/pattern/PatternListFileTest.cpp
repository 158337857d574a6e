/*
 * Tests pattern lists: a header line followed by a flag line and a path line per entry, ended by
 * CR LF. Lists are written in CP932 unless a path needs UTF-8 with a byte order mark.
 * ReadPatternList stops at the first empty line and refuses a cut or undecodable file.
 * ReadPatternListCreating also creates a missing file empty, and a failed write leaves the old
 * list in place. The last tests cover EnabledPatternPaths and the list edits: adding to the top
 * and moving entries.
 */
#include "common/pattern/PatternListFile.h"

#include <gtest/gtest.h>

#include "common/pattern/PatternListEdit.h"
#include "tests/support/TempDir.h"

namespace hx::common {
namespace {

TEST(PatternListFile, WritesHeaderFlagAndPathLinesInCp932) {
    test::TempDir dir;
    const PatternList entries = {{true, "/home/taro/毎日.hxp"}, {false, "/home/taro/週末.hxp"}};
    // The kind chooses the header text, so Succession and Boot lists begin with different first
    // lines.
    auto written = WritePatternList(dir / "hx2000.pat", PatternListKind::Succession, entries);
    ASSERT_TRUE(written.ok()) << written.error().message;
    EXPECT_EQ(test::ReadFile(dir / "hx2000.pat"),
              "Hozonix2000 Pratice Succession File\r\n"
              "True\r\n/home/taro/\x96\x88\x93\xFA.hxp\r\n"
              "False\r\n/home/taro/\x8F\x54\x96\x96.hxp\r\n");
    ASSERT_TRUE(WritePatternList(dir / "hxboot.pat", PatternListKind::Boot, {}).ok());
    EXPECT_EQ(test::ReadFile(dir / "hxboot.pat"), "Hozonix2000 Boot File\r\n");

    // Reading the written file gives back the same entries, flags included.
    auto read = ReadPatternList(dir / "hx2000.pat");
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(*read, entries);
}

// The header line's text is ignored. Each entry needs exactly True to be enabled, and reading ends
// at the first empty line after the header, so later entries are dropped. Lone LF line ends are
// also accepted.
TEST(PatternListFile, ReadsUpToTheFirstEmptyLineAndOnlyExactTrueEnables) {
    struct Case {
        const char* name;
        std::string bytes;
        PatternList expected;
    };
    const Case cases[] = {
        {"empty file", "", {}},
        {"header only", "anything\r\n", {}},
        {"second line empty", "h\r\n\r\nTrue\r\n/a.hxp\r\n", {}},
        {"stops at an empty line",
         "h\r\nTrue\r\n/a.hxp\r\n\r\nTrue\r\n/b.hxp\r\n",
         {{true, "/a.hxp"}}},
        {"other spellings disable",
         "h\r\ntrue\r\n/a.hxp\r\nTRUE\r\n/b.hxp\r\nyes\r\n/c.hxp\r\nTrue\r\n/d.hxp\r\n",
         {{false, "/a.hxp"}, {false, "/b.hxp"}, {false, "/c.hxp"}, {true, "/d.hxp"}}},
        {"lone line feeds", "h\nTrue\n/a.hxp\n", {{true, "/a.hxp"}}},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteFile(dir / "list.pat", c.bytes);
        auto read = ReadPatternList(dir / "list.pat");
        ASSERT_TRUE(read.ok()) << read.error().message;
        EXPECT_EQ(*read, c.expected);
    }
}

TEST(PatternListFile, DamagedOrMissingFiles) {
    test::TempDir dir;
    test::WriteFile(dir / "cut.pat", "h\r\nTrue\r\n/a.hxp\r\nFalse\r\n");
    auto cut = ReadPatternList(dir / "cut.pat");
    ASSERT_FALSE(cut.ok());
    EXPECT_EQ(cut.error().fault, PatternFileFault::Truncated);
    EXPECT_EQ(cut.error().line, 4);

    test::WriteFile(dir / "bin.pat", "h\r\nTrue\r\n\x81\x7f\r\n");
    // An existing file with undecodable bytes fails as Encoding even in the creating variant, and
    // its bytes stay untouched.
    auto binary = ReadPatternListCreating(dir / "bin.pat");
    ASSERT_FALSE(binary.ok());  // never read as an empty list that OK would write back
    EXPECT_EQ(binary.error().fault, PatternFileFault::Encoding);
    EXPECT_EQ(test::ReadFile(dir / "bin.pat"), "h\r\nTrue\r\n\x81\x7f\r\n");

    auto plain = ReadPatternList(dir / "hxboot.pat");
    ASSERT_FALSE(plain.ok());
    EXPECT_EQ(plain.error().error, ENOENT);
    // For a missing file, the plain read fails with ENOENT, while the creating variant writes an
    // empty file and returns an empty list.
    auto created = ReadPatternListCreating(dir / "hxboot.pat");
    ASSERT_TRUE(created.ok());
    EXPECT_TRUE(created->empty());
    EXPECT_EQ(test::ReadFile(dir / "hxboot.pat"), "");
}

// "-sr" runs what the list names: a list cut at any byte reads as the entries it holds whole,
// or is refused, and never names a cut path.
TEST(PatternListFile, AListCutAtAnyByteReadsWholeEntriesOrIsRefused) {
    test::TempDir dir;
    const PatternList entries = {{true, "/home/taro/毎日.hxp"}, {false, "/home/taro/weekly.hxp"}};
    ASSERT_TRUE(WritePatternList(dir / "hx2000.pat", PatternListKind::Succession, entries).ok());
    const std::string bytes = test::ReadFile(dir / "hx2000.pat");
    int read = 0;
    // Tries every prefix length from 0 up to the full size, inclusive.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        SCOPED_TRACE("cut after byte " + std::to_string(cut));
        const std::string prefix = bytes.substr(0, cut);
        test::WriteFile(dir / "cut.pat", prefix);
        auto list = ReadPatternList(dir / "cut.pat");
        EXPECT_EQ(test::ReadFile(dir / "cut.pat"), prefix);
        if (!list.ok()) {
            EXPECT_TRUE(list.error().fault == PatternFileFault::Truncated ||
                        list.error().fault == PatternFileFault::Encoding)
                << list.error().message;
            continue;
        }
        // A line that ends without its CR is refused. Seven cuts succeed: the empty prefix, plus a
        // cut after the CR and a cut after the LF for the header and for each of the two entries.
        ++read;
        ASSERT_LE(list->size(), entries.size());
        // A successful read must be a leading run of the written entries, never a partial path.
        EXPECT_EQ(*list, PatternList(entries.begin(), entries.begin() + list->size()));
    }
    // No bytes, then the header and each entry with its last line ended by CR, or by CR LF.
    EXPECT_EQ(read, 7);
}

TEST(PatternListFile, PathOutsideCp932Survives) {
    test::TempDir dir;
    const PatternList entries = {{true, "/home/zoë/日本/😀.hxp"}};
    auto written = WritePatternList(dir / "hx2000.pat", PatternListKind::Succession, entries);
    ASSERT_TRUE(written.ok());
    // These characters do not fit in CP932, so the list is written as UTF-8 with a byte order mark
    // and still reads back unchanged.
    EXPECT_EQ(*written, platform::TextEncoding::Utf8Bom);
    auto read = ReadPatternList(dir / "hx2000.pat");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, entries);
}

TEST(PatternListFile, FailedWriteLeavesTheOldList) {
    test::TempDir dir;
    ASSERT_TRUE(
        WritePatternList(dir / "hx2000.pat", PatternListKind::Succession, {{true, "/a.hxp"}}).ok());
    const std::string before = test::ReadFile(dir / "hx2000.pat");
    // The newline in the second path refuses the whole write, so even the first entry never
    // replaces the old list.
    auto bad = WritePatternList(dir / "hx2000.pat", PatternListKind::Succession,
                                {{true, "/b.hxp"}, {true, "/c\n.hxp"}});
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().fault, PatternFileFault::UnsafeText);
    EXPECT_EQ(test::ReadFile(dir / "hx2000.pat"), before);
}

// Entries at even indexes are enabled, 80 of 160. All 80 come back, so the limit counts returned
// paths, not entries scanned; capping the first 150 entries would give only 75. A limit of 3
// returns the first three enabled paths in list order.
TEST(PatternListFile, EnabledPathsAreTakenInOrderUpToTheLimit) {
    PatternList list;
    for (int i = 0; i < 160; ++i)
        list.push_back({i % 2 == 0, "/p" + std::to_string(i) + ".hxp"});
    const auto paths = EnabledPatternPaths(list, 150);
    ASSERT_EQ(paths.size(), 80u);
    EXPECT_EQ(paths.front(), "/p0.hxp");
    EXPECT_EQ(paths.back(), "/p158.hxp");
    EXPECT_EQ(EnabledPatternPaths(list, 3),
              (std::vector<std::string>{"/p0.hxp", "/p2.hxp", "/p4.hxp"}));
}

// Each added path goes on top, enabled, so A, B, C ends as C, B, A. Adding stops at the first
// chosen path already listed and returns that path. The match ignores case, so "/b.HXP" stops at
// "/B.hxp" after only A is added. A listed path counts when it begins with the chosen one, as
// "/x.hxp.old" does for "/X.hxp".
TEST(PatternListEdit, AddedPathsGoOnTopAndAListedPathStopsTheAdding) {
    PatternList list;
    EXPECT_EQ(AddPatternListEntries(list, {"/A.hxp", "/B.hxp", "/C.hxp"}), std::nullopt);
    EXPECT_EQ(list, (PatternList{{true, "/C.hxp"}, {true, "/B.hxp"}, {true, "/A.hxp"}}));

    PatternList withB = {{false, "/b.HXP"}};
    EXPECT_EQ(AddPatternListEntries(withB, {"/A.hxp", "/B.hxp", "/C.hxp"}), "/B.hxp");
    EXPECT_EQ(withB, (PatternList{{true, "/A.hxp"}, {false, "/b.HXP"}}));

    // A listed path that begins with the chosen one counts as listed.
    PatternList longer = {{true, "/x.hxp.old"}};
    EXPECT_EQ(AddPatternListEntries(longer, {"/X.hxp"}), "/X.hxp");
}

// Each move returns the entry's new index. At the top, at the bottom or past the end, the list
// stays unchanged and the given index comes back; otherwise the entry swaps with its neighbour.
TEST(PatternListEdit, MovesStopAtTheEnds) {
    PatternList list = {{true, "/a"}, {false, "/b"}, {true, "/c"}};
    EXPECT_EQ(MovePatternListEntryUp(list, 0), 0);
    EXPECT_EQ(MovePatternListEntryDown(list, 2), 2);
    EXPECT_EQ(MovePatternListEntryDown(list, 7), 7);
    EXPECT_EQ(list, (PatternList{{true, "/a"}, {false, "/b"}, {true, "/c"}}));
    EXPECT_EQ(MovePatternListEntryUp(list, 1), 0);
    EXPECT_EQ(list, (PatternList{{false, "/b"}, {true, "/a"}, {true, "/c"}}));
    EXPECT_EQ(MovePatternListEntryDown(list, 1), 2);
    EXPECT_EQ(list, (PatternList{{false, "/b"}, {true, "/c"}, {true, "/a"}}));
}

}  // namespace
}  // namespace hx::common
