/*
 * Checks that the pattern-file reader and writer refuse bad input with a specific PatternFileFault
 * and leave the file on disk as it was. The first test takes the full fixture's lines and applies
 * one table-driven edit per case. It writes the result to a temporary folder and loads it through
 * the fake sealer. Each case expects the given fault, a message that starts with the path, a
 * positive line number and unchanged bytes. The other tests cover an older-layout file with a
 * short "<Network>" group, bytes in neither supported encoding, a missing file, and saves that
 * fail before or during sealing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "common/pattern/PatternFileWriter.h"
#include "tests/common/pattern/PatternTestSupport.h"
#include "tests/support/TempDir.h"

namespace hx::common {
namespace {

using Lines = std::vector<std::string>;

// Index of the first line equal to the text. When nothing matches, std::find returns end, so the
// result is lines.size().
std::size_t IndexOf(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
}

// One damaged-file case: a label for SCOPED_TRACE, an edit applied in place to a fresh copy of the
// fixture lines, and the fault the loader must report.
struct BadLinesCase {
    const char* name;
    std::function<void(Lines&)> damage;
    PatternFileFault fault;
};

TEST(PatternFileErrors, DamagedFilesAreRefusedWithTheirLineAndLeftAsTheyWere) {
    // Edits are placed relative to marker lines. For example, resizing to the index of
    // "**CopyBefore** Ver.2" plus 5 keeps the marker and the four lines after it, so the file ends
    // mid-entry and must be Truncated. Removing a single line inside a group instead leaves a
    // group with the wrong length, which must be WrongCount.
    const BadLinesCase cases[] = {
        {"not a pattern file",
         [](Lines& l) {
             // Replacing every line with two plain words leaves no marker the reader expects, so
             // the fault is MissingMarker rather than Truncated.
             l = {"hello", "world"};
         },
         PatternFileFault::MissingMarker},
        {"ends inside a source", [](Lines& l) { l.resize(IndexOf(l, "**CopyBefore** Ver.2") + 5); },
         PatternFileFault::Truncated},
        {"ends inside the destination",
         [](Lines& l) { l.resize(IndexOf(l, "**CopyAfter** Ver.2") + 3); },
         PatternFileFault::Truncated},
        {"ends before the options", [](Lines& l) { l.resize(IndexOf(l, "**CopyOption**")); },
         PatternFileFault::Truncated},
        {"no <FileSedai>", [](Lines& l) { l.erase(l.begin() + IndexOf(l, "<FileSedai>")); },
         PatternFileFault::Truncated},
        {"no destination marker",
         [](Lines& l) { l.erase(l.begin() + IndexOf(l, "**CopyAfter** Ver.2")); },
         PatternFileFault::WrongCount},
        {"source one line short", [](Lines& l) { l.erase(l.begin() + 5); },
         PatternFileFault::WrongCount},
        {"destination one line long",
         [](Lines& l) { l.insert(l.begin() + IndexOf(l, "**CopyOption**"), "extra"); },
         PatternFileFault::WrongCount},
        {"empty line where an entry begins",
         [](Lines& l) { l.insert(l.begin() + IndexOf(l, "**CopyAfter** Ver.2"), ""); },
         PatternFileFault::MissingMarker},
        {"exclusion row without its path",
         [](Lines& l) { l.erase(l.begin() + IndexOf(l, "**Size**") - 1); },
         PatternFileFault::WrongCount},
        {"number of generations not a number",
         [](Lines& l) { l[IndexOf(l, "<FileSedai>") + 3] = "abc"; }, PatternFileFault::BadNumber},
        {"over-long line",
         [](Lines& l) { l[IndexOf(l, "<Sonota>") + 4] = std::string(40000, 'x'); },
         PatternFileFault::LineTooLong},
        {"NUL inside the source path",
         [](Lines& l) { l[IndexOf(l, "**CopyBefore** Ver.2") + 2] += std::string("\0../", 4); },
         PatternFileFault::UnsafeText},
        {"NUL inside the destination path",
         [](Lines& l) { l[IndexOf(l, "**CopyAfter** Ver.2") + 1].insert(1, 1, '\0'); },
         PatternFileFault::UnsafeText},
        {"NUL inside an exclusion path", [](Lines& l) { l[IndexOf(l, "**Size**") - 1] += '\0'; },
         PatternFileFault::UnsafeText},
    };
    // Each case starts from a fresh copy of the fixture in its own TempDir, so one case's damage
    // never carries into the next.
    for (const BadLinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = test::FullPatternLines();
        c.damage(lines);
        test::TempDir dir;
        test::WriteLines(dir / "bad.hxp", lines);
        // The bytes are captured before the load so the last check can show that a refused load
        // writes nothing back.
        const std::string before = test::ReadFile(dir / "bad.hxp");
        auto loaded = test::LoadWithFakeSealer(dir / "bad.hxp");
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error().fault, c.fault) << loaded.error().message;
        // rfind with start position 0 can only match at the very beginning. The check therefore
        // passes only when the message begins with the path, the fixed sentence and a newline; a
        // miss returns npos, not 0.
        EXPECT_EQ(loaded.error().message.rfind(dir / "bad.hxp" + " は読み込めませんでした。\n", 0),
                  0u)
            << loaded.error().message;
        // Every refusal must name a line, even for a file with no marker at all.
        EXPECT_GT(loaded.error().line, 0);
        EXPECT_EQ(test::ReadFile(dir / "bad.hxp"), before);
    }
}

// Reads the older fixture as text, drops the line just below "<Network>", and expects the
// shortened group to be refused as WrongCount.
TEST(PatternFileErrors, OlderLayoutNetworkGroupOfWrongLength) {
    Lines lines;
    auto text = platform::ReadTextFile(test::FixturePath("older.hxp"));
    ASSERT_TRUE(text.ok());
    lines = text->lines;
    lines.erase(lines.begin() + IndexOf(lines, "<Network>") + 1);
    test::TempDir dir;
    test::WriteLines(dir / "old.hxp", lines);
    auto loaded = test::LoadWithFakeSealer(dir / "old.hxp");
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().fault, PatternFileFault::WrongCount);
}

// Each file holds bytes the reader must accept in neither of its encodings. Both must fail as
// Encoding rather than as Io or a parse fault.
TEST(PatternFileErrors, BytesInNeitherEncodingAndMissingFiles) {
    test::TempDir dir;
    test::WriteFile(dir / "sjis.hxp", "\x81\x7f\r\n**CopyBefore** Ver.2\r\n");
    test::WriteFile(dir / "utf8.hxp", "\xEF\xBB\xBF\xC3\x28\r\n");
    for (const char* name : {"sjis.hxp", "utf8.hxp"}) {
        auto loaded = test::LoadWithFakeSealer(dir / name);
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error().fault, PatternFileFault::Encoding);
    }
    // A path that was never created must fail as Io and carry ENOENT from the failed open.
    auto missing = test::LoadWithFakeSealer(dir / "none.hxp");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().fault, PatternFileFault::Io);
    EXPECT_EQ(missing.error().error, ENOENT);
}

// Three saves over an existing file fail in different ways. The file must then still hold its
// first bytes, with nothing else left in the folder.
TEST(PatternFileErrors, FailedSaveLeavesTheOldFile) {
    test::TempDir dir;
    const std::string path = dir / "p.hxp";
    ASSERT_TRUE(SavePatternFile(path, test::FullPattern(), test::FakeSealer()).ok());
    const std::string before = test::ReadFile(path);

    Pattern newline = test::FullPattern();
    // A newline would split the line-based format, so the writer refuses it as UnsafeText. The
    // message must show the byte escaped as \x0a, not raw.
    newline.sources[1].path = "/home/taro/a\nb.txt";  // legal in a Linux name
    auto unsafe = SavePatternFile(path, newline, test::FakeSealer());
    ASSERT_FALSE(unsafe.ok());
    EXPECT_EQ(unsafe.error().fault, PatternFileFault::UnsafeText);
    EXPECT_NE(unsafe.error().message.find("a\\x0ab.txt"), std::string::npos)
        << unsafe.error().message;

    Pattern memo = test::FullPattern();
    // A 40000-character memo is over the writer's line length limit, so the save stops with
    // LineTooLong.
    memo.options.memo = std::string(40000, 'm');
    auto tooLong = SavePatternFile(path, memo, test::FakeSealer());
    ASSERT_FALSE(tooLong.ok());
    EXPECT_EQ(tooLong.error().fault, PatternFileFault::LineTooLong);

    test::FakeSealer failing;
    // With failSeal set, the fake sealer reports failure, and the save must end as SealFailed.
    failing.failSeal = true;
    auto unsealed = SavePatternFile(path, test::FullPattern(), failing);
    ASSERT_FALSE(unsealed.ok());
    EXPECT_EQ(unsealed.error().fault, PatternFileFault::SealFailed);

    EXPECT_EQ(test::ReadFile(path), before);
    EXPECT_EQ(test::ListTreeText(dir.path()), "p.hxp\n");  // no temporary file left behind

    // The parent folder does not exist, so the save fails as Io with ENOENT instead of creating
    // folders.
    auto noFolder = SavePatternFile(dir / "missing/p.hxp", test::FullPattern(), test::FakeSealer());
    ASSERT_FALSE(noFolder.ok());
    EXPECT_EQ(noFolder.error().fault, PatternFileFault::Io);
    EXPECT_EQ(noFolder.error().error, ENOENT);
}

}  // namespace
}  // namespace hx::common
