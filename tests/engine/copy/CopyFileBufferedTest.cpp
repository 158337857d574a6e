/*
 * Tests the buffered plain copy and its step-size rule in a temporary folder, with an Engine bound
 * to a RecordingHost that records captions, progress and the run's error code. Most failure paths
 * (cancel, refused destination, unopenable source, full disk, or a source changed during the copy)
 * are checked to keep the old destination. A FaultyFileSystem behind a second Engine injects write
 * failures and in-place rewrites. RunUnprivileged drops to an ordinary user where permissions
 * decide the result, and the attribute tests skip themselves when the folder has no user extended
 * attributes.
 */
#include "engine/copy/CopyFileBuffered.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/copy/FileCopyCore.h"
#include "platform/Attributes.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

namespace hx::engine {
namespace {

using test::ListTreeText;
using test::ReadFile;
using test::WriteFile;

class CopyFileBufferedTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::RecordingHost host;
    Engine engine{host};

    std::string Src(const std::string& name = "src.txt") { return dir / name; }
    std::string Dst(const std::string& name = "dst.txt") { return dir / name; }
};

TEST(CopyStepSize, FollowsTheFileSizeOrTheFixedSetting) {
    struct Case {
        bool fixed;
        int fixedSize;
        std::uint64_t size;
        std::size_t step;
    };
    // Without the fixed setting, the step is the smallest of 1,024, 2,048 and 4,096 that holds the
    // file, 1 MiB above 4,096 bytes, and 8,192 for an empty file. With the fixed setting, the set
    // size is used, and 0 falls back to 8,192.
    const Case cases[] = {
        {false, 0, 0, 8192},
        {false, 0, 1, 1024},
        {false, 0, 1024, 1024},
        {false, 0, 1025, 2048},
        {false, 0, 2048, 2048},
        {false, 0, 2049, 4096},
        {false, 0, 4096, 4096},
        {false, 0, 4097, 1024 * 1024},
        {false, 0, 1ull << 40, 1024 * 1024},
        {true, 1024, 3000, 1024},
        {true, 8192, 1ull << 30, 8192},
        {true, 0, 10, 8192},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CopyStepSize(c.fixed, c.fixedSize, c.size), c.step)
            << "fixed=" << c.fixed << " size=" << c.size;
    }
}

TEST_F(CopyFileBufferedTest, CopiesContentTimesAndModeAndShowsTheFileInTheCaption) {
    const std::string content(10000, 'x');
    WriteFile(Src(), content);
    chmod(Src().c_str(), 0640);
    test::SetMtime(Src(), 1700000000);

    ASSERT_TRUE(CopyFileBuffered(engine, {}, Src(), Dst()));

    EXPECT_EQ(ReadFile(Dst()), content);
    struct stat st {};
    ASSERT_EQ(stat(Dst().c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1700000000);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(host.captions,
              (std::vector<std::string>{"バックアップ先 src.txt 処理中...", "バックアップ先"}));
    // Progress runs to 100. A 10,000-byte file fits in one 1 MiB step, so the bar shows 0, then
    // 100, then rests at 0.
    EXPECT_EQ(host.fileProgressMax, 100);
    EXPECT_EQ(host.fileProgress, (std::vector<int>{0, 100, 0}));
    EXPECT_EQ(host.run.LastErrorCode, 0);
    EXPECT_EQ(ListTreeText(dir.path()), "dst.txt\nsrc.txt\n");
}

TEST_F(CopyFileBufferedTest, FixedBufferMovesDataInItsSizeAndKeepsTheRestingCaption) {
    host.run.FixedCopyBuffer = true;
    host.run.CopyBufferSize = 1024;
    WriteFile(Src(), std::string(3000, 'y'));

    // The steps end at 1,024, 2,048 and 3,000 bytes, which are 34.1, 68.3 and 100 percent of
    // 3,000, shown as 34, 68 and 100. With a fixed buffer the caption never names the file.
    ASSERT_TRUE(CopyFileBuffered(engine, {}, Src(), Dst()));

    // Three steps of at most 1,024 bytes, then the progress bar rests at 0.
    EXPECT_EQ(host.fileProgress, (std::vector<int>{0, 34, 68, 100, 0}));
    for (const auto& caption : host.captions)
        EXPECT_EQ(caption, "バックアップ先");
    EXPECT_EQ(ReadFile(Dst()), std::string(3000, 'y'));
}

TEST_F(CopyFileBufferedTest, EmptyFileGivesAnEmptyCopy) {
    WriteFile(Src(), "");
    ASSERT_TRUE(CopyFileBuffered(engine, {}, Src(), Dst()));
    EXPECT_EQ(ReadFile(Dst()), "");
    // An empty file takes no step, so progress shows 0 and rests at 0.
    EXPECT_EQ(host.fileProgress, (std::vector<int>{0, 0}));
}

TEST_F(CopyFileBufferedTest, CancelKeepsTheOldDestinationAndRecordsNoError) {
    // The 3 MiB file takes three 1 MiB steps, so cancelling at the second pump stops it partway.
    WriteFile(Src(), std::string(3 * 1024 * 1024, 'n'));
    WriteFile(Dst(), "old");
    int pumps = 0;
    host.onPump = [&](test::RecordingHost& h) {
        if (++pumps == 2) h.run.CancelRequested = true;
    };

    EXPECT_FALSE(CopyFileBuffered(engine, {}, Src(), Dst()));

    EXPECT_EQ(ReadFile(Dst()), "old");
    EXPECT_EQ(ListTreeText(dir.path()), "dst.txt\nsrc.txt\n");  // no temporary file left
    EXPECT_EQ(host.run.LastErrorCode, 0);
    EXPECT_EQ(host.fileProgress.back(), 0);
    EXPECT_EQ(host.captions.back(), "バックアップ先");
}

TEST_F(CopyFileBufferedTest, ReadOnlyDestinationIsRefusedAndKeptEvenForRoot) {
    WriteFile(Src(), "new");
    WriteFile(Dst(), "old");
    // Root may write a 0444 file, yet EACCES is expected whichever user runs the test.
    chmod(Dst().c_str(), 0444);

    EXPECT_FALSE(CopyFileBuffered(engine, {}, Src(), Dst()));

    EXPECT_EQ(host.run.LastErrorCode, EACCES);
    EXPECT_EQ(ReadFile(Dst()), "old");
    EXPECT_EQ(ListTreeText(dir.path()), "dst.txt\nsrc.txt\n");
}

TEST_F(CopyFileBufferedTest, SourceThatCannotBeOpenedLeavesTheDestinationUntouched) {
    WriteFile(Dst(), "old");
    // A plain open for reading of a FIFO with no writer would wait for one; here the copy must
    // return a failure instead, with any nonzero code accepted.
    ASSERT_EQ(mkfifo(Src("pipe").c_str(), 0600), 0);

    EXPECT_FALSE(CopyFileBuffered(engine, {}, Src("missing"), Dst()));
    EXPECT_EQ(host.run.LastErrorCode, ENOENT);
    // A FIFO never blocks the copy.
    host.run.LastErrorCode = 0;
    EXPECT_FALSE(CopyFileBuffered(engine, {}, Src("pipe"), Dst()));
    EXPECT_NE(host.run.LastErrorCode, 0);

    EXPECT_EQ(ReadFile(Dst()), "old");
    EXPECT_EQ(host.captions.back(), "バックアップ先");
}

TEST_F(CopyFileBufferedTest, UnreadableSourceFailsWithAccessDenied) {
    WriteFile(Src(), "secret");
    WriteFile(Dst(), "old");
    chmod(Src().c_str(), 0);
    // The folder and the destination are handed to an ordinary user, so only the source's mode 0
    // can stop the copy.
    test::GiveToUnprivileged(dir.path(), dir.path());
    test::GiveToUnprivileged(Dst(), dir.path());
    // Root reads every file, so the copy runs as an ordinary user.
    std::string outcome = test::RunUnprivileged([&]() -> std::string {
        if (CopyFileBuffered(engine, {}, Src(), Dst())) return "copied";
        if (host.run.LastErrorCode != EACCES)
            return "code " + std::to_string(host.run.LastErrorCode);
        return ReadFile(Dst()) == "old" ? "" : "destination changed";
    });
    EXPECT_EQ(outcome, "");
}

TEST_F(CopyFileBufferedTest, MissingDestinationFolderFailsWithoutCreatingIt) {
    WriteFile(Src(), "data");
    // Parent folders are not created, and ListTreeText shows no folder named no.
    EXPECT_FALSE(CopyFileBuffered(engine, {}, Src(), dir / "no/such/dst.txt"));
    EXPECT_EQ(host.run.LastErrorCode, ENOENT);
    EXPECT_EQ(ListTreeText(dir.path()), "src.txt\n");
}

TEST_F(CopyFileBufferedTest, FullDiskFailsAndKeepsTheOldDestination) {
    test::FaultyFileSystem faulty;
    // Writes fail once 5,000 bytes are written, long before the 2 MiB source is done.
    faulty.FailWritesAfter(5000, ENOSPC);
    Engine faultyEngine(host, faulty);
    WriteFile(Src(), std::string(2 * 1024 * 1024, 'f'));
    WriteFile(Dst(), "old");

    EXPECT_FALSE(CopyFileBuffered(faultyEngine, {}, Src(), Dst()));

    EXPECT_EQ(host.run.LastErrorCode, ENOSPC);
    EXPECT_EQ(ReadFile(Dst()), "old");
    EXPECT_EQ(ListTreeText(dir.path()), "dst.txt\nsrc.txt\n");
}

TEST_F(CopyFileBufferedTest, SourceThatGrowsOrShrinksDuringTheCopyFails) {
    for (bool grow : {true, false}) {
        SCOPED_TRACE(grow ? "grows" : "shrinks");
        WriteFile(Src(), std::string(3 * 1024 * 1024, 'g'));
        WriteFile(Dst(), "old");
        int pumps = 0;
        // At the second pump the source becomes 5 MiB or is cut to 1 MiB plus 10 bytes. Only a
        // nonzero code is required, not a particular one.
        host.onPump = [&](test::RecordingHost&) {
            if (++pumps != 2) return;
            if (grow) {
                WriteFile(Src(), std::string(5 * 1024 * 1024, 'g'));
            } else {
                ASSERT_EQ(truncate(Src().c_str(), 1024 * 1024 + 10), 0);
            }
        };
        host.run.LastErrorCode = 0;

        EXPECT_FALSE(CopyFileBuffered(engine, {}, Src(), Dst()));

        EXPECT_NE(host.run.LastErrorCode, 0);
        EXPECT_EQ(ReadFile(Dst()), "old");
        EXPECT_EQ(ListTreeText(dir.path()), "dst.txt\nsrc.txt\n");
    }
}

TEST_F(CopyFileBufferedTest, SourceRewrittenInPlaceDuringTheCopyIsCopiedAgainOrFails) {
    // Each rewrite comes after the first MiB of an attempt and gives the whole file the next
    // letter and a time of its own; three attempts are made in all.
    constexpr std::size_t kSize = 3 * 1024 * 1024;
    constexpr std::int64_t kTime = 1700000000;
    struct Case {
        int rewrites;
        bool copied;
    };
    // Attempts are capped at three. With 1 or 2 rewrites, a later attempt reads a stable file and
    // succeeds; with 3, every attempt sees a change and the copy fails with kSourceChanged. For 2:
    // attempt one is rewritten to 'b', attempt two to 'c', and attempt three copies 'c' with time
    // kTime + 2.
    for (const Case c : {Case{1, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(std::to_string(c.rewrites) + " rewrites");
        WriteFile(Src(), std::string(kSize, 'a'));
        test::SetMtime(Src(), kTime);
        WriteFile(Dst(), "old");
        test::FaultyFileSystem faulty;
        Engine faultyEngine(host, faulty);
        int rewritten = 0;
        faulty.AfterFirstRead([&](const std::string& path) {
            if (path != Src() || rewritten == c.rewrites) return;
            ++rewritten;
            test::RewriteInPlace(Src(), std::string(kSize, static_cast<char>('a' + rewritten)),
                                 kTime + rewritten);
        });
        host.run.LastErrorCode = 0;

        EXPECT_EQ(CopyFileBuffered(faultyEngine, {}, Src(), Dst()), c.copied);

        // openReadCalls counts attempts: one more than the rewrites, at most 3.
        EXPECT_EQ(faulty.openReadCalls, std::min(c.rewrites + 1, 3));
        if (c.copied) {
            // The bytes of the last rewrite, under its time.
            EXPECT_EQ(ReadFile(Dst()), std::string(kSize, static_cast<char>('a' + c.rewrites)));
            struct stat st {};
            ASSERT_EQ(stat(Dst().c_str(), &st), 0);
            EXPECT_EQ(st.st_mtim.tv_sec, kTime + c.rewrites);
        } else {
            EXPECT_EQ(host.run.LastErrorCode, kSourceChanged);
            EXPECT_EQ(ReadFile(Dst()), "old");
        }
        EXPECT_EQ(ListTreeText(dir.path()), "dst.txt\nsrc.txt\n");  // no temporary file left
        EXPECT_EQ(host.captions.back(), "バックアップ先");
    }
}

TEST_F(CopyFileBufferedTest, AttributesOfTheSourceAreCarriedOver) {
    if (!platform::UserAttributesSupported(dir.path())) GTEST_SKIP() << "no user xattrs";
    WriteFile(Src(), "a");
    ASSERT_TRUE(platform::SetAttributes(Src(), platform::kAttrReadOnly | platform::kAttrHidden |
                                                   platform::kAttrSystem | platform::kAttrArchive));
    // All four attribute bits set on the source must reappear on the copy.
    ASSERT_TRUE(CopyFileBuffered(engine, {}, Src(), Dst()));
    EXPECT_EQ(platform::GetAttributes(Dst()) & 0xFFu,
              platform::kAttrReadOnly | platform::kAttrHidden | platform::kAttrSystem |
                  platform::kAttrArchive);
}

TEST_F(CopyFileBufferedTest, ArchiveModeWithClearingClearsOnlyTheSourcesArchiveBit) {
    if (!platform::UserAttributesSupported(dir.path())) GTEST_SKIP() << "no user xattrs";
    struct Case {
        bool archiveMode, clear;
        std::uint32_t before, after;
    };
    using namespace platform;
    // Clearing happens only with both settings on and removes only the archive bit. In every case
    // the copy keeps the source's bits from before the copy.
    const Case cases[] = {
        {true, true, kAttrArchive | kAttrReadOnly, kAttrReadOnly},
        {true, true, kAttrArchive, 0},
        {true, true, kAttrHidden, kAttrHidden},  // no archive bit: unchanged
        {true, false, kAttrArchive, kAttrArchive},
        {false, true, kAttrArchive, kAttrArchive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.archiveMode << c.clear << " " << c.before);
        // Both files are removed first, so each case starts with a new source and no copy.
        chmod(Src().c_str(), 0644);
        unlink(Src().c_str());
        chmod(Dst().c_str(), 0644);
        unlink(Dst().c_str());
        WriteFile(Src(), "a");
        ASSERT_TRUE(SetAttributes(Src(), c.before));
        host.options.compareArchiveBit = c.archiveMode;
        host.options.clearArchiveBit = c.clear;

        ASSERT_TRUE(CopyFileBuffered(engine, {}, Src(), Dst()));

        EXPECT_EQ(GetAttributes(Src()) & 0xFFu, c.after);
        EXPECT_EQ(GetAttributes(Dst()) & 0xFFu, c.before);
    }
}

TEST_F(CopyFileBufferedTest, OddFileNamesAreCopiedAndShownEscaped) {
    // A newline and the raw bytes \xff\xfe in a name are kept in the copied file's name but shown
    // as \x escapes in the caption.
    const std::string names[] = {"line\nbreak.txt", "bad\xff\xfe.txt"};
    const std::string shown[] = {"line\\x0abreak.txt", "bad\\xff\\xfe.txt"};
    for (int i = 0; i < 2; ++i) {
        WriteFile(Src(names[i]), "odd");
        ASSERT_TRUE(CopyFileBuffered(engine, {}, Src(names[i]), dir / ("copy-" + names[i])));
        EXPECT_EQ(ReadFile(dir / ("copy-" + names[i])), "odd");
        // The last caption is the resting one, so the one before it names the file being
        // processed.
        EXPECT_EQ(host.captions[host.captions.size() - 2],
                  "バックアップ先 " + shown[i] + " 処理中...");
    }
}

}  // namespace
}  // namespace hx::engine
