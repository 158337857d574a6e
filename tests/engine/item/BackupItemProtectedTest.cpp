#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/item/BackupItem.h"
#include "platform/Paths.h"
#include "tests/engine/item/ItemFixture.h"

namespace hx::engine {
namespace {

namespace fs = std::filesystem;
using test::ListTreeText;
using Lines = std::vector<std::string>;

// Sync on without questions, the flat layout, emptied folders removed, and a destination
// holding one orphan of its own.
class BackupItemProtected : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        host.options.sync = true;
        host.options.removeOrphanFolders = true;
        host.options.moveFolder = dir / "moved";
        File(Src("keep.txt"), "keep");
    }

    // A fresh destination with the orphan, as a new run finds it.
    void FreshRun(bool move) {
        fs::remove_all(dir / "dst");
        fs::remove_all(dir / "moved");
        File(Dst("orphan.txt"), "o");
        host.options.moveOrphans = move;
        host.run.ListDestinationOnce = true;
        host.run.ErrorCount = 0;
        host.pane.clear();
        host.errorLog.clear();
    }

    bool OrphanGone(bool move) {
        struct stat st;
        const bool moved =
            lstat((dir / "moved/" + platform::StripRoot(Dst("orphan.txt"))).c_str(), &st) == 0;
        return lstat(Dst("orphan.txt").c_str(), &st) != 0 && moved == move;
    }
};

TEST_F(BackupItemProtected, ASourceInsideTheDestinationIsNamedOnceAndKeptWhole) {
    struct Case {
        bool itemsOwnSource;  // else another row of the running pattern
        bool move;
    };
    for (const Case c :
         {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "own " << c.itemsOwnSource << " move " << c.move);
        FreshRun(c.move);
        File(Dst("mysrc/a.txt"), "a");
        File(Dst("mysrc/sub/b.txt"), "b");
        test::MakeDirs(Dst("mysrc/empty"));
        args.sourcePath = c.itemsOwnSource ? Dst("mysrc/") : Src("");
        engine.setProtectedPaths({c.itemsOwnSource ? Lines{} : Lines{Dst("mysrc/")}, {}});

        EXPECT_TRUE(Run());

        EXPECT_EQ(ListTreeText(Dst("mysrc")), "a.txt\nempty/\nsub/\nsub/b.txt\n");
        const std::string line =
            "同期削除を行いません（バックアップ元がバックアップ先の中にあります）  " +
            Dst("mysrc/");
        EXPECT_EQ(std::count(host.pane.begin(), host.pane.end(), line), 1);
        EXPECT_EQ(host.errorLog, (Lines{Logged(line)}));
        EXPECT_EQ(host.run.ErrorCount, 1);
        // The rest of the sync goes on.
        EXPECT_TRUE(OrphanGone(c.move));
    }
}

// A folder bound over another one for the life of the object (root only; `bound` tells).
struct BindMount {
    std::string target;
    bool bound = false;
    BindMount(const std::string& folder, const std::string& at) : target(at) {
        bound = geteuid() == 0 && mount(folder.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~BindMount() {
        // Until none is left at the target: nothing of the test may stay mounted.
        while (bound && umount2(target.c_str(), MNT_DETACH) == 0) {
        }
    }
};

TEST_F(BackupItemProtected, ASourceReachedThroughABindMountInTheDestinationIsKeptWhole) {
    File(Src("sub/b.txt"), "b");
    File(Src("日本語.txt"), "n");
    const std::string sourceTree = ListTreeText(Src(""));
    File(dir / "other/c.txt", "c");
    struct Case {
        bool itemsOwnSource;  // else another row of the running pattern
        bool move;
    };
    for (const Case c :
         {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "own " << c.itemsOwnSource << " move " << c.move);
        FreshRun(c.move);
        test::MakeDirs(Dst("mnt"));
        const BindMount bind(Src(""), Dst("mnt"));
        if (!bind.bound) GTEST_SKIP() << "no bind mount here (needs root)";
        args.sourcePath = c.itemsOwnSource ? Src("") : dir / "other/";
        engine.setProtectedPaths({c.itemsOwnSource ? Lines{} : Lines{Src("")}, {}});

        EXPECT_TRUE(Run());

        EXPECT_EQ(ListTreeText(Src("")), sourceTree);
        const std::string line =
            "同期削除を行いません（バックアップ元がバックアップ先の中にあります）  " + Src("");
        EXPECT_EQ(host.errorLog, (Lines{Logged(line)}));
        EXPECT_EQ(host.run.ErrorCount, 1);
        EXPECT_TRUE(OrphanGone(c.move));
    }
}

TEST_F(BackupItemProtected, TheProgramsOwnFilesArePassedOverWithoutALine) {
    // The log folder is known by a path through a symlink.
    ASSERT_EQ(symlink(Dst("logs").c_str(), (dir / "loglink").c_str()), 0);
    for (bool move : {false, true}) {
        SCOPED_TRACE(move);
        FreshRun(move);
        for (const char* own :
             {"logs/HX2000.log", "logs/HX20Err.log", "日次.hxp", "data/hx2000.pat",
              "data/Default.hxp", "config/user.reg", "config/protect.key"}) {
            File(Dst(own), "own");
        }
        // Set once the files are there, as a run sets them once its logs are open: the links
        // are resolved when they are set.
        engine.setProtectedPaths({{},
                                  {dir / "loglink/HX2000.log", dir / "loglink/HX20Err.log",
                                   Dst("日次.hxp"), Dst("data/"), Dst("config")}});
        File(Dst("logs/old.txt"), "not the program's");

        EXPECT_TRUE(Run());

        EXPECT_EQ(ListTreeText(dir / "dst"),
                  "config/\nconfig/protect.key\nconfig/user.reg\ndata/\ndata/Default.hxp\n"
                  "data/hx2000.pat\nkeep.txt\nlogs/\nlogs/HX2000.log\nlogs/HX20Err.log\n"
                  "日次.hxp\n");
        EXPECT_TRUE(OrphanGone(move));
        EXPECT_TRUE(host.errorLog.empty());
        EXPECT_EQ(host.run.ErrorCount, 0);
    }
}

}  // namespace
}  // namespace hx::engine
