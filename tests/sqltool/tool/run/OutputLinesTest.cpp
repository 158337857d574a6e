/*
 * Checks that OutputLines turns output read in arbitrary pieces into whole decoded lines. Each
 * test feeds bytes through Add, which returns only the lines completed so far, then calls Finish
 * to deliver what is still held. The cases cover CR LF split across reads, characters split across
 * reads in UTF-8 and EUC-JP, invalid bytes shown as U+FFFD, and control characters written as \xNN
 * escapes. Lines past the limit keep their start and end with the CutLineNote for the count left
 * out.
 */
#include "sqltool/run/OutputLines.h"

#include <gtest/gtest.h>

#include <vector>

namespace hx::sqltool {
namespace {

// One table row: the pieces go in order to a fresh OutputLines, and lines is everything Add and
// Finish return together; limit defaults to kLineLimit.
struct LinesCase {
    const char* what;
    const char* codeset;
    std::vector<QByteArray> pieces;
    QStringList lines;  // after the last piece and the end
    qsizetype limit = kLineLimit;
};

// Builds the expected text of a cut line: the kept characters followed by the note CutLineNote
// gives for leftOut characters left out.
QString Cut(const char* kept, qsizetype leftOut) {
    return QString::fromUtf8(kept) + CutLineNote(leftOut);
}

TEST(OutputLinesTest, PiecesBecomeWholeLinesDeliveredOnce) {
    // With limit 4, "abcdefg" keeps "abcd" and notes 7 - 4 = 3 left out. Over many reads,
    // "abcdefgh" keeps 4 and notes 4, and the CR that meets its LF in the next piece is not
    // counted. In the last case, limit 2 keeps only "a": the four-byte character counts as two
    // units, so it and "b" make 3 left out rather than splitting the pair.
    const LinesCase cases[] = {
        {"a line cut between reads", "UTF-8", {"abc", "def\r\n"}, {"abcdef"}},
        {"several lines in one read", "UTF-8", {"a\r\nb\nc\r\n"}, {"a", "b", "c"}},
        {"a line end cut between CR and LF", "UTF-8", {"a\r", "\nb\r\n"}, {"a", "b"}},
        {"a character cut between reads",
         "UTF-8",
         {"\xE3\x81", "\x82\xE3", "\x81\x84\n"},
         {"あい"}},
        {"invalid bytes",
         "UTF-8",
         {"a\xFF\xFE"
          "b\n"},
         {"a\uFFFD\uFFFDb"}},
        {"control characters are shown, Japanese kept",
         "UTF-8",
         {QByteArray("a\x1b[2Jb\0c\td\r\xe6\x97\xa5\n", 15)},
         {"a\\x1b[2Jb\\x00c\\x09d\\x0d日"}},
        {"a last line without an end", "UTF-8", {"done"}, {"done"}},
        {"a character cut by the end", "UTF-8", {"x\xE3\x81"}, {"x\uFFFD\uFFFD"}},
        {"nothing", "UTF-8", {}, {}},
        {"an EUC-JP character cut between reads", "EUC-JP", {"\xA4", "\xA2\n"}, {"あ"}},
        {"invalid EUC-JP",
         "EUC-JP",
         {"\xFF"
          "a\n"},
         {"\uFFFDa"}},
        {"a line over the limit", "UTF-8", {"abcdefg\n", "h\n"}, {Cut("abcd", 3), "h"}, 4},
        {"a cut line over many reads, ended by CR LF",
         "UTF-8",
         {"ab", "cdef", "gh\r", "\nx\r\n"},
         {Cut("abcd", 4), "x"},
         4},
        {"a line of just the limit and CR LF", "UTF-8", {"abc\r", "\n"}, {"abc"}, 3},
        {"a cut line without an end", "UTF-8", {"abcd"}, {Cut("ab", 2)}, 2},
        {"a character pair at the limit stays whole",
         "UTF-8",
         {"a\xF0\x9F\x98\x80"
          "b\n"},
         {Cut("a", 3)},
         2},
    };
    // A new OutputLines per row, so held bytes never carry over from one case to the next.
    for (const LinesCase& c : cases) {
        OutputLines lines(c.codeset, c.limit);
        QStringList got;
        for (const QByteArray& piece : c.pieces)
            got += lines.Add(piece);
        got += lines.Finish();
        EXPECT_EQ(got, c.lines) << c.what;
    }
}

TEST(OutputLinesTest, ALineIsHeldUntilItEnds) {
    OutputLines lines("UTF-8");
    // While a line has no end, Add returns nothing; the tail after the last line end is held until
    // Finish.
    EXPECT_TRUE(lines.Add("abc").isEmpty());
    EXPECT_EQ(lines.Add("def\r\nghi"), QStringList{"abcdef"});
    EXPECT_EQ(lines.Finish(), QStringList{"ghi"});
}

// 2 MB without a line end, read by read: only the line's start is kept, with a note of how
// much was left out.
TEST(OutputLinesTest, ALongLineWithoutAnEndKeepsOnlyItsStart) {
    // 2048 pieces of 1024 bytes make 2097152 bytes with no line end. Add must return nothing each
    // time, and Finish gives kLineLimit characters plus a note for 2097152 - kLineLimit.
    OutputLines lines("UTF-8");
    const QByteArray piece(1024, 'x');
    const int pieces = 2048;
    for (int i = 0; i < pieces; ++i)
        ASSERT_TRUE(lines.Add(piece).isEmpty());
    const QStringList last = lines.Finish();
    ASSERT_EQ(last.size(), 1);
    EXPECT_EQ(last[0], QString(kLineLimit, QLatin1Char('x')) +
                           CutLineNote(qsizetype{pieces} * piece.size() - kLineLimit));
    // A second Finish returns nothing, so the cut line is delivered only once.
    EXPECT_TRUE(lines.Finish().isEmpty());
}

}  // namespace
}  // namespace hx::sqltool
