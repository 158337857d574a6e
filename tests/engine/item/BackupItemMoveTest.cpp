/*
 * Checks sync in move mode in three situations: orphans that cannot reach the move folder, a moved
 * file whose original cannot be deleted, and a move folder that is itself a symlink. Faults are
 * injected through a FaultyFileSystem handed to a separate Engine, so the fault cases build their
 * own engine and call BackupItem directly instead of Run. Target gives where an orphan lands: the
 * move folder with a trailing separator, followed by the orphan's destination path with its root
 * stripped.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "engine/item/BackupItem.h"
#include "platform/ErrorText.h"
#include "platform/Paths.h"
#include "tests/engine/item/ItemFixture.h"
#include "tests/support/FaultyFileSystem.h"

namespace hx::engine {
namespace {

using test::ListTreeText;
using test::ReadFile;
using Lines = std::vector<std::string>;

// Sync in move mode over a source with one file and a destination holding its copy plus two
// orphans.
class BackupItemMove : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        host.options.sync = true;
        host.options.moveOrphans = true;
        host.options.moveFolder = dir / "moved";
        File(Src("keep.txt"), "keep");
        File(Dst("keep.txt"), "keep");
        File(Dst("o1.txt"), "1");
        File(Dst("sub/o2.txt"), "2");
    }

    // Where the orphan `relative` of dst/ lands in the move folder.
    std::string Target(const std::string& relative) {
        return platform::WithTrailingSep(host.options.moveFolder) +
               platform::StripRoot(Dst(relative));
    }
    // The failed-move line holds the code, the move label, the source and target paths, and the
    // platform error text.
    std::string NotMoved(int code, const std::string& relative) {
        return "Error:" + std::to_string(code) + " ファイル移動  " + Dst(relative) + " --> " +
               Target(relative) + " --- " + platform::ErrorText(code);
    }
    // The lines of the run after its three phase notes.
    Lines Said() const { return Lines(host.pane.begin() + 3, host.pane.end()); }
};

TEST_F(BackupItemMove, AnOrphanThatCannotBeMovedStaysWithAnErrorLineEach) {
    struct Case {
        const char* what;
        const char* moveFolder;  // below the test's folder
        // Applied to the case's own file system before the run; the first case plants a real file
        // instead of arming a fault.
        std::function<void(test::FaultyFileSystem&)> fault;
        int code;
    };
    const Case cases[] = {
        {"a file stands where a folder of the move path must be", "blocker/moved",
         [this](test::FaultyFileSystem&) { File(dir / "blocker", "mine"); }, ENOTDIR},
        {"no inode left for a folder", "moved",
         [this](test::FaultyFileSystem& fs) { fs.FailMakeFolderBelow(ENOSPC, dir / "moved/"); },
         ENOSPC},
        {"no inode left for a file", "moved",
         [](test::FaultyFileSystem& fs) { fs.FailCreateReplacement(ENOSPC); }, ENOSPC},
        {"no room for the bytes", "moved",
         [](test::FaultyFileSystem& fs) { fs.FailWritesAfter(0, ENOSPC); }, ENOSPC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FaultyFileSystem faulty;
        // A fresh engine and file system per case, so faults armed for one case do not reach the
        // next.
        Engine faultyEngine(host, faulty);
        host.options.moveFolder = dir / c.moveFolder;
        c.fault(faulty);
        host.pane.clear();
        host.errorLog.clear();
        host.run.ErrorCount = 0;
        host.run.ListDestinationOnce = true;

        EXPECT_TRUE(BackupItem(faultyEngine, args));

        // Both orphans fail the same way, each with its own line in the pane and in the error log,
        // which makes two errors; keep.txt is not an orphan and gets no line.
        const Lines lines{NotMoved(c.code, "o1.txt"), NotMoved(c.code, "sub/o2.txt")};
        EXPECT_EQ(Said(), lines);
        EXPECT_EQ(host.errorLog, (Lines{Logged(lines[0]), Logged(lines[1])}));
        EXPECT_EQ(host.run.ErrorCount, 2);
        EXPECT_EQ(ListTreeText(dir / "dst"), "keep.txt\no1.txt\nsub/\nsub/o2.txt\n");
        EXPECT_EQ(ReadFile(Dst("o1.txt")), "1");
    }
    // The blocker file, outside the destination, keeps its contents.
    EXPECT_EQ(ReadFile(dir / "blocker"), "mine");
}

TEST_F(BackupItemMove, AMovedFileWhoseOriginalCannotBeDeletedIsSaid) {
    // A read-only o1.txt is still copied to the move folder, but deleting the original fails with
    // EACCES.
    ReadOnly(Dst("o1.txt"));

    EXPECT_TRUE(Run());

    const std::string line = "Error:13 ファイル移動（コピー済み、元のファイルを削除できません）  " +
                             Dst("o1.txt") + " --> " + Target("o1.txt") + " --- " +
                             platform::ErrorText(EACCES);
    EXPECT_EQ(Said(), (Lines{line}));
    EXPECT_EQ(host.errorLog, (Lines{Logged(line)}));
    EXPECT_EQ(host.run.ErrorCount, 1);
    EXPECT_EQ(ReadFile(Dst("o1.txt")), "1");
    EXPECT_EQ(ReadFile(Target("o1.txt")), "1");
    EXPECT_EQ(ReadFile(Target("sub/o2.txt")), "2");
    // o1.txt now exists both in the move folder and in dst/, while sub/o2.txt moved normally and
    // left sub/ empty but present.
    EXPECT_EQ(ListTreeText(dir / "dst"), "keep.txt\no1.txt\nsub/\n");
}

TEST_F(BackupItemMove, AMoveFolderReachedThroughALinkTakesTheOrphans) {
    test::MakeDirs(dir / "other-disk/moved");
    // dir/moved is a link to an existing folder, so every move path passes through the link.
    ASSERT_EQ(symlink((dir / "other-disk/moved").c_str(), (dir / "moved").c_str()), 0);

    EXPECT_TRUE(Run());

    // An empty result means neither move wrote a line and the linked move folder raised no error.
    EXPECT_EQ(Said(), Lines{});
    EXPECT_EQ(ReadFile(Target("sub/o2.txt")), "2");
    // The file is found at the link's real target, so it was written through the link.
    EXPECT_EQ(ReadFile(dir / ("other-disk/moved/" + platform::StripRoot(Dst("o1.txt")))), "1");
    EXPECT_EQ(ListTreeText(dir / "dst"), "keep.txt\nsub/\n");
}

}  // namespace
}  // namespace hx::engine
