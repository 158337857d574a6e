#include "platform/PieceReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/OpenFile.h"
#include "tests/support/TempDir.h"

namespace hx::platform {
namespace {

using test::TempDir;
using test::WriteFile;

std::string ReadAll(PieceReader& reader, std::size_t piece) {
    std::string all;
    for (;;) {
        Result<std::string> bytes = reader.Read(piece);
        EXPECT_TRUE(bytes.ok()) << bytes.error();
        if (!bytes || bytes->empty()) return all;
        EXPECT_LE(bytes->size(), piece);
        all += *bytes;
    }
}

TEST(PieceReaderTest, ReadsTheWholeFileInPiecesOfTheAskedSize) {
    TempDir dir;
    WriteFile(dir / "log", "0123456789");
    auto reader = PieceReader::Open(dir / "log");
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ(*reader->Read(4), "0123");
    EXPECT_EQ(*reader->Read(4), "4567");
    EXPECT_EQ(*reader->Read(4), "89");
    EXPECT_EQ(*reader->Read(4), "");
}

// The bound of the programs' own files is no bound here: a sparse file just past it is read.
TEST(PieceReaderTest, AFileOverTheOwnFileBoundIsRead) {
    TempDir dir;
    WriteFile(dir / "log", "x");
    ASSERT_EQ(truncate((dir / "log").c_str(), kOwnFileLimit + 1), 0);
    auto reader = PieceReader::Open(dir / "log");
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ(ReadAll(*reader, 1 << 20).size(), kOwnFileLimit + 1);
}

// A writer that keeps appending cannot make the reading endless; one that cuts the file makes
// it fail instead of ending early as if whole.
TEST(PieceReaderTest, AFileIsReadAsLongAsItWasWhenOpened) {
    TempDir dir;
    WriteFile(dir / "grows", "first");
    WriteFile(dir / "shrinks", "0123456789");
    auto grows = PieceReader::Open(dir / "grows");
    auto shrinks = PieceReader::Open(dir / "shrinks");
    ASSERT_TRUE(grows.ok() && shrinks.ok());
    WriteFile(dir / "grows", "first and more");
    ASSERT_EQ(truncate((dir / "shrinks").c_str(), 4), 0);
    EXPECT_EQ(ReadAll(*grows, 3), "first");  // rewritten longer in place
    EXPECT_EQ(shrinks->Read(8).error(), ENODATA);
}

TEST(PieceReaderTest, OnlyARegularFileIsOpenedAndAFifoNeverWaits) {
    TempDir dir;
    test::MakeDirs(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);  // no writer: a plain open would wait
    EXPECT_EQ(PieceReader::Open(dir / "fifo").error(), EINVAL);
    EXPECT_EQ(PieceReader::Open(dir / "folder").error(), EISDIR);
    EXPECT_EQ(PieceReader::Open(dir / "missing").error(), ENOENT);
}

}  // namespace
}  // namespace hx::platform
