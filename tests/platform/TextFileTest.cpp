/*
 * Tests reading and writing line lists as text files. EncodeTextLines picks CP932 when every line
 * fits and UTF-8 with a byte order mark otherwise, ending each line with CR LF. ReadTextFile uses
 * the mark to tell the two encodings apart and accepts CR LF, LF or a lone CR as a line end.
 * WriteTextFile encodes the same way, keeps the mode and any symlink of the file it replaces, and
 * leaves the old file as it was when it fails.
 */
#include "platform/TextFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace hx::platform {
namespace {

using test::ListTreeText;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;
using Lines = std::vector<std::string>;

TEST(EncodeTextLines, Cp932WithCrLf) {
    // The value starts at the other encoding so that the call can be seen to set it.
    TextEncoding chosen = TextEncoding::Utf8Bom;
    // Every line gets CR LF, so the empty last line adds a bare CR LF.
    EXPECT_EQ(EncodeTextLines({"a~b\\c", "①～－", ""}, &chosen),
              std::string("a~b\\c\r\n\x87\x40\x81\x60\x81\x7C\r\n\r\n"));
    EXPECT_EQ(chosen, TextEncoding::Cp932);
    // An empty list gives no bytes at all.
    EXPECT_EQ(EncodeTextLines({}, &chosen), "");
    EXPECT_EQ(chosen, TextEncoding::Cp932);
}

TEST(EncodeTextLines, Utf8WithBomWhenOneLineIsOutsideCp932) {
    // A single line that CP932 cannot hold puts the whole file into UTF-8 behind the mark EF BB
    // BF, the other lines included.
    for (const std::string odd : {"🙂", "ㇰ", "¥"}) {
        TextEncoding chosen = TextEncoding::Cp932;
        EXPECT_EQ(EncodeTextLines({"①～", "/home/" + odd}, &chosen),
                  "\xEF\xBB\xBF"
                  "①～\r\n/home/" +
                      odd + "\r\n")
            << odd;
        EXPECT_EQ(chosen, TextEncoding::Utf8Bom);
    }
}

class TextFileTest : public ::testing::Test {
protected:
    std::string File() const { return dir / "list.txt"; }
    TempDir dir;
};

TEST_F(TextFileTest, ReadsBothEncodingsAndLineEnds) {
    struct Case {
        std::string bytes;
        Lines lines;
        TextEncoding encoding;
    };
    // A file without the mark reads as CP932, even when empty. A final line end adds no empty
    // line, while two ends in a row, such as CR CR, enclose an empty one.
    const Case cases[] = {
        {"", {}, TextEncoding::Cp932},
        {"a\r\nb\r\n", {"a", "b"}, TextEncoding::Cp932},
        {"a\r\nb", {"a", "b"}, TextEncoding::Cp932},
        {"a\nb\n", {"a", "b"}, TextEncoding::Cp932},
        {"a\r\n\r\n", {"a", ""}, TextEncoding::Cp932},
        {"\r\n", {""}, TextEncoding::Cp932},
        {"a\rb\r", {"a", "b"}, TextEncoding::Cp932},
        {"a\r\rb", {"a", "", "b"}, TextEncoding::Cp932},
        {"a\r\nb\nc\rd\n\re", {"a", "b", "c", "d", "", "e"}, TextEncoding::Cp932},
        {"\x87\x40\x81\x60\r\n\x83\x5C", {"①～", "ソ"}, TextEncoding::Cp932},
        {"\xEF\xBB\xBF", {}, TextEncoding::Utf8Bom},
        {"\xEF\xBB\xBF"
         "🙂\r\n①\r\n",
         {"🙂", "①"},
         TextEncoding::Utf8Bom},
        {"\xEF\xBB\xBF"
         "x\ny",
         {"x", "y"},
         TextEncoding::Utf8Bom},
    };
    for (const auto& c : cases) {
        WriteFile(File(), c.bytes);
        auto text = ReadTextFile(File());
        ASSERT_TRUE(text.ok()) << c.bytes;
        EXPECT_EQ(text->lines, c.lines) << c.bytes;
        EXPECT_EQ(text->encoding, c.encoding) << c.bytes;
    }
}

TEST_F(TextFileTest, ALastLineWithoutItsEndIsMarked) {
    // lastLineUnended is true only when text follows the last line end; a file that is empty or
    // holds only the mark counts as ended.
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {"\xEF\xBB\xBF", false},
        {"a\r\nb\r\n", false},
        {"a\r\nb\r", false},  // a lone CR ends a line
        {"a\nb\n", false},
        {"a\n\r", false},
        {"a\r\nb", true},
        {"a\r\n\x83\x5C", true},
        {"\xEF\xBB\xBF"
         "x\ny",
         true},
    };
    for (const auto& [bytes, unended] : cases) {
        WriteFile(File(), bytes);
        auto text = ReadTextFile(File());
        ASSERT_TRUE(text.ok()) << bytes;
        EXPECT_EQ(text->lastLineUnended, unended) << bytes;
    }
}

TEST_F(TextFileTest, InvalidBytesAreAnError) {
    // Bytes that are not valid CP932, or not valid UTF-8 after the mark, give EILSEQ. The mark
    // makes the whole rest UTF-8, so CP932 bytes that follow it are refused.
    for (const std::string bytes : {"ok\r\n\x85\x40\r\n", "\x80",
                                    "\xEF\xBB\xBF"
                                    "bad\xff\r\n",
                                    "\xEF\xBB\xBF\x87\x40"}) {
        WriteFile(File(), bytes);
        auto text = ReadTextFile(File());
        ASSERT_FALSE(text.ok()) << bytes;
        EXPECT_EQ(text.error(), EILSEQ) << bytes;
    }
}

TEST_F(TextFileTest, ReadErrors) {
    EXPECT_EQ(ReadTextFile(dir / "missing").error(), ENOENT);
    EXPECT_EQ(ReadTextFile(dir.path()).error(), EISDIR);
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(ReadTextFile(dir / "fifo").error(), EINVAL);  // at once, without blocking
}

TEST_F(TextFileTest, WritesAndReadsBack) {
    const Lines cp932 = {"C:\\old\\path", "/home/u/①", ""};
    auto written = WriteTextFile(File(), cp932);
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(*written, TextEncoding::Cp932);
    // What is on disk is exactly the encoded text.
    EXPECT_EQ(ReadFile(File()), EncodeTextLines(cp932));
    auto read = ReadTextFile(File());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->lines, cp932);

    const Lines utf8 = {"/home/u/🙂", "/home/u/ㇰ"};
    written = WriteTextFile(File(), utf8);
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(*written, TextEncoding::Utf8Bom);
    read = ReadTextFile(File());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->lines, utf8);
    EXPECT_EQ(read->encoding, TextEncoding::Utf8Bom);
    // Only the list itself remains, so no temporary file is left beside it.
    EXPECT_EQ(ListTreeText(dir.path()), "list.txt\n");
}

TEST_F(TextFileTest, KeepsTheModeOfTheFileItReplaces) {
    WriteFile(File(), "old\r\n");
    ASSERT_EQ(chmod(File().c_str(), 0640), 0);
    ASSERT_TRUE(WriteTextFile(File(), {"new"}).ok());
    struct stat st;
    ASSERT_EQ(stat(File().c_str(), &st), 0);
    // Only the permission bits are compared; the file type bits are masked off.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(TextFileTest, ASymlinkStaysAndItsTargetIsReplaced) {
    test::MakeDirs(dir / "real");
    WriteFile(dir / "real/list.txt", "old\r\n");
    ASSERT_EQ(symlink("real/list.txt", File().c_str()), 0);
    ASSERT_TRUE(WriteTextFile(File(), {"new"}).ok());
    struct stat st;
    ASSERT_EQ(lstat(File().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFile(dir / "real/list.txt"), "new\r\n");
    // The link still names its target, and no other file appears in either folder.
    EXPECT_EQ(ListTreeText(dir.path()), "list.txt\nreal/\nreal/list.txt\n");
}

TEST_F(TextFileTest, AFailedWriteKeepsTheOldFile) {
    WriteFile(File(), "old\r\n");
    // Read-only: refused, as root too.
    ASSERT_EQ(chmod(File().c_str(), 0444), 0);
    EXPECT_EQ(WriteTextFile(File(), {"new"}).error(), EACCES);
    ASSERT_EQ(chmod(File().c_str(), 0644), 0);
    // A line that is no UTF-8 could not be read back.
    EXPECT_EQ(WriteTextFile(File(), {"bad\xff"}).error(), EILSEQ);
    // Both failed writes leave the old bytes in place and no other file.
    EXPECT_EQ(ReadFile(File()), "old\r\n");
    EXPECT_EQ(ListTreeText(dir.path()), "list.txt\n");

    // A missing parent folder gives ENOENT, and a folder as the target gives EISDIR.
    EXPECT_EQ(WriteTextFile(dir / "missing/list.txt", {"x"}).error(), ENOENT);
    EXPECT_EQ(WriteTextFile(dir.path(), {"x"}).error(), EISDIR);
}

}  // namespace
}  // namespace hx::platform
