#include "sqltool/run/OutputLines.h"

#include <gtest/gtest.h>

#include <vector>

namespace hx::sqltool {
namespace {

struct Case {
    const char* what;
    const char* codeset;
    std::vector<QByteArray> pieces;
    QStringList lines;  // after the last piece and the end
};

TEST(OutputLinesTest, PiecesBecomeWholeLinesDeliveredOnce) {
    const Case cases[] = {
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
        {"a last line without an end", "UTF-8", {"done"}, {"done"}},
        {"a character cut by the end", "UTF-8", {"x\xE3\x81"}, {"x\uFFFD\uFFFD"}},
        {"nothing", "UTF-8", {}, {}},
        {"an EUC-JP character cut between reads", "EUC-JP", {"\xA4", "\xA2\n"}, {"あ"}},
        {"invalid EUC-JP",
         "EUC-JP",
         {"\xFF"
          "a\n"},
         {"\uFFFDa"}},
    };
    for (const Case& c : cases) {
        OutputLines lines(c.codeset);
        QStringList got;
        for (const QByteArray& piece : c.pieces)
            got += lines.Add(piece);
        got += lines.Finish();
        EXPECT_EQ(got, c.lines) << c.what;
    }
}

TEST(OutputLinesTest, ALineIsHeldUntilItEnds) {
    OutputLines lines("UTF-8");
    EXPECT_TRUE(lines.Add("abc").isEmpty());
    EXPECT_EQ(lines.Add("def\r\nghi"), QStringList{"abcdef"});
    EXPECT_EQ(lines.Finish(), QStringList{"ghi"});
}

}  // namespace
}  // namespace hx::sqltool
