/*
 * Checks the guards that keep a backup item from deleting or writing where it should not: odd or
 * missing source paths, empty or partly unreadable sources, NUL bytes, symlinks in the
 * destination, a folder swapped for a link during the run, leftover temporary files, and the
 * generation and move folders. The fixture turns sync on and leaves dst/orphan.txt without a
 * source, so a run that withholds deletion shows up as that file surviving. Each test sets host
 * options and args, calls Run or BackupItem, then checks the pane's last lines, the error log, the
 * error count and the listing of dst.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "engine/item/BackupItem.h"
#include "platform/Attributes.h"
#include "platform/ErrorText.h"
#include "platform/Paths.h"
#include "tests/engine/item/ItemFixture.h"
#include "tests/support/Unprivileged.h"

namespace hx::engine {
namespace {

namespace fs = std::filesystem;
using test::ListTreeText;
using test::ReadFile;
using Lines = std::vector<std::string>;

// Sync on, a source with one file, and a destination with its copy and an orphan.
class BackupItemGuard : public ItemTest {
protected:
    // Calls ItemTest::SetUp first so its state exists before these files are added; keep.txt is
    // the same on both sides, so orphan.txt is the only file a sync run could delete.
    void SetUp() override {
        ItemTest::SetUp();
        host.options.sync = true;
        File(Src("keep.txt"), "keep");
        File(Dst("keep.txt"), "keep");
        File(Dst("orphan.txt"), "o");
    }

    // Uses lstat, so a symlink counts as present even when its target is gone, and it is never
    // followed.
    static bool Exists(const std::string& path) {
        struct stat st;
        return lstat(path.c_str(), &st) == 0;
    }
};

TEST_F(BackupItemGuard, DotsInTheSourcePathNeverMapAboveTheDestinationRoot) {
    host.options.keepTree = true;
    host.options.sync = false;
    // "/../" leads back to "/", so this is the source folder itself.
    args.sourcePath = "/.." + Src("");
    host.sourceItems = {args.sourcePath};

    EXPECT_TRUE(Run());

    const std::string copy = Dst(platform::StripRoot(Src("keep.txt")));
    EXPECT_EQ(ReadFile(copy), "keep");
    // dst/../ plus the stripped source path is a sibling of dst; a mapping that let the leading
    // ".." through would have written the copy there.
    EXPECT_FALSE(Exists(dir / "dst/../" + platform::StripRoot(Src("keep.txt"))));
}

TEST_F(BackupItemGuard, AMissingSourceDeletesNothing) {
    // The three sources are a missing folder, a missing file and a path below an empty mount
    // point; each must leave both dst files in place.
    test::MakeDirs(dir / "mnt/usb");  // a mount point with nothing mounted on it
    const std::string sources[] = {dir / "gone/", Src("gone.txt"), dir / "mnt/usb/data/"};
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        args.sourcePath = source;
        host.sourceItems = {source};
        host.run.ListDestinationOnce = true;
        host.run.ErrorCount = 0;

        EXPECT_TRUE(Run());

        const std::string line =
            "同期削除を行いません（バックアップ元が見つかりません）  " + source;
        EXPECT_EQ(host.pane.back(), line);
        // end()[-3]: the ENOENT line for the source sits two lines before the refusal line; the
        // two errors counted are that line and the refusal.
        EXPECT_EQ(host.pane.end()[-3], "Error:2 " + source + " --- " + platform::ErrorText(ENOENT));
        EXPECT_EQ(host.errorLog.back(), Logged(line));
        EXPECT_EQ(host.run.ErrorCount, 2);
        EXPECT_EQ(ListTreeText(dir / "dst"), "keep.txt\norphan.txt\n");
    }
}

TEST_F(BackupItemGuard, AnEmptySourceFolderDeletesNoCopy) {
    // The mount point of a disk that is not mounted, with and without the keep-tree layout.
    fs::remove(Src("keep.txt"));
    for (bool keepTree : {false, true}) {
        SCOPED_TRACE(keepTree);
        host.options.keepTree = keepTree;
        const std::string root = keepTree ? Dst(platform::StripRoot(Src(""))) : Dst("");
        File(root + "keep.txt", "keep");
        File(root + "sub/deep.txt", "deep");
        host.run.ListDestinationOnce = true;
        host.run.ErrorCount = 0;

        EXPECT_TRUE(Run());

        const std::string line = "同期削除を行いません（バックアップ元が空です）  " + Src("");
        EXPECT_EQ(host.pane.back(), line);
        EXPECT_EQ(host.errorLog.back(), Logged(line));
        // Only the refusal counts: the folder exists, so no ENOENT line is added.
        EXPECT_EQ(host.run.ErrorCount, 1);
        EXPECT_EQ(ReadFile(root + "keep.txt"), "keep");
        EXPECT_EQ(ReadFile(root + "sub/deep.txt"), "deep");
    }
    EXPECT_EQ(ReadFile(Dst("orphan.txt")), "o");

    // A source holding only an empty folder is not empty: its other orphans go, while the
    // empty folder keeps its own copies.
    host.options.keepTree = false;
    test::MakeDirs(Src("sub"));
    host.run.ListDestinationOnce = true;
    host.run.ErrorCount = 0;
    EXPECT_TRUE(Run());
    // The empty sub/ now gets its own refusal, while orphan.txt at the root, which has no source,
    // is deleted.
    EXPECT_FALSE(Exists(Dst("orphan.txt")));
    EXPECT_EQ(ReadFile(Dst("sub/deep.txt")), "deep");
    EXPECT_EQ(host.errorLog.back(),
              Logged("同期削除を行いません（バックアップ元が空です）  " + Src("sub/")));
    EXPECT_EQ(host.run.ErrorCount, 1);
}

TEST_F(BackupItemGuard, AnEmptySubfolderOfTheSourceKeepsItsCopiesWhileARemovedOneIsSynced) {
    // mnt/ is the mount point of a disk that is not mounted; gone/ was removed by the user.
    host.options.removeOrphanFolders = true;
    host.options.moveFolder = dir / "moved";
    struct Case {
        bool keepTree;
        bool move;
    };
    // Flat and keep-tree layouts deleting orphans, and the flat layout moving them to moved/.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "keepTree " << c.keepTree << " move " << c.move);
        host.options.keepTree = c.keepTree;
        host.options.moveOrphans = c.move;
        // Each case starts from an empty dst and moved/, since the previous case removed or moved
        // gone/.
        fs::remove_all(dir / "dst");
        fs::remove_all(dir / "moved");
        test::MakeDirs(Src("mnt"));
        const std::string root = c.keepTree ? Dst(platform::StripRoot(Src(""))) : Dst("");
        File(root + "keep.txt", "keep");
        File(root + "mnt/a.txt", "a");
        File(root + "mnt/deep/b.txt", "b");
        File(root + "gone/c.txt", "c");
        host.run.ListDestinationOnce = true;
        host.run.ErrorCount = 0;
        host.errorLog.clear();
        host.pane.clear();

        EXPECT_TRUE(Run());

        const std::string line = "同期削除を行いません（バックアップ元が空です）  " + Src("mnt/");
        EXPECT_EQ(host.errorLog, (Lines{Logged(line)}));
        EXPECT_EQ(host.run.ErrorCount, 1);
        EXPECT_EQ(ReadFile(root + "mnt/a.txt"), "a");
        EXPECT_EQ(ReadFile(root + "mnt/deep/b.txt"), "b");
        // gone/ has no source folder at all, so it is an orphan like any other: it is removed, or
        // moved under moved/ with its full stripped path when moving is on.
        EXPECT_FALSE(Exists(root + "gone"));
        EXPECT_EQ(Exists(dir / "moved/" + platform::StripRoot(root + "gone/c.txt")), c.move);
        EXPECT_EQ(std::count(host.pane.begin(), host.pane.end(), line), 1);
    }
}

TEST_F(BackupItemGuard, ASourcePathWithANulByteIsRefusedWithoutAWalk) {
    // The system would read the folder before the NUL again for every subfolder named after it.
    File(Src("sub/deep.txt"), "deep");
    args.sourcePath = Src("") + std::string("\0../", 4);
    host.sourceItems = {args.sourcePath};

    EXPECT_TRUE(Run());

    // The expected lines use DisplayPath, the form the pane shows for a path holding a NUL; the
    // refusal is the one for a missing source, and nothing in dst is deleted.
    const std::string shown = platform::DisplayPath(args.sourcePath);
    EXPECT_EQ(host.pane.end()[-3], "Error:22 " + shown + " --- " + platform::ErrorText(EINVAL));
    EXPECT_EQ(host.pane.back(), "同期削除を行いません（バックアップ元が見つかりません）  " + shown);
    EXPECT_EQ(ListTreeText(dir / "dst"), "keep.txt\norphan.txt\n");
}

TEST_F(BackupItemGuard, AFolderSymlinkInTheDestinationLeadsNoWriteOutside) {
    host.options.sync = false;
    File(Src("link/file.txt"), "data", kT0 + 10);
    File(Src("link/deeper/more.txt"), "more", kT0 + 10);
    test::MakeDirs(dir / "outside");
    // outside/ gets an older mtime so that any entry made in it through the link would change its
    // time, which is checked after the run.
    test::SetMtime(dir / "outside", kT0 - 5);
    const auto outsideTime = fs::last_write_time(dir / "outside");
    // top is the first component of the stripped source path, the first folder the keep-tree
    // layout makes under dst.
    const std::string top =
        platform::StripRoot(Src("")).substr(0, platform::StripRoot(Src("")).find('/'));
    struct Case {
        bool keepTree;
        std::string link;  // the symlink planted in the destination, to outside/
    };
    const Case cases[] = {{false, Dst("link")}, {true, Dst(top)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        host.options.keepTree = c.keepTree;
        ASSERT_EQ(symlink((dir / "outside").c_str(), c.link.c_str()), 0);
        host.run.ErrorCount = 0;
        host.pane.clear();

        EXPECT_TRUE(Run());

        EXPECT_EQ(ListTreeText(dir / "outside"), "");
        EXPECT_EQ(fs::last_write_time(dir / "outside"), outsideTime);
        // The link itself made way for a real folder, which holds the copies.
        EXPECT_FALSE(fs::is_symlink(c.link));
        const std::string copies = c.keepTree ? Dst(platform::StripRoot(Src(""))) : Dst("");
        EXPECT_EQ(ReadFile(copies + "link/deeper/more.txt"), "more");
        EXPECT_EQ(host.run.ErrorCount, 0);
        // After the run c.link is a real folder holding the copies; removing it lets the next case
        // plant its link fresh.
        fs::remove_all(c.link);
    }
}

TEST_F(BackupItemGuard, ARunSweepsTheTemporaryFilesAKilledRunLeftWhereItCopies) {
    host.options.sync = false;
    File(Src("new.txt"), "new");
    File(Src("sub/new.txt"), "new");
    File(Dst(".hx2000-Kil1ed.tmp"), "torn");
    File(Dst("sub/.hx2000-Kil2ed.tmp"), "torn");
    File(Dst("quiet/.hx2000-Kil3ed.tmp"), "torn");  // no copy goes there this time

    EXPECT_TRUE(Run());

    // Temporary files are swept from dst/ and sub/, where copies were written, while the one in
    // quiet/, where nothing was copied, stays; orphan.txt stays because sync is off.
    EXPECT_EQ(
        ListTreeText(dir / "dst"),
        "keep.txt\nnew.txt\norphan.txt\nquiet/\nquiet/.hx2000-Kil3ed.tmp\nsub/\nsub/new.txt\n");
}

// Every file below `root` (and `root` itself) to the unprivileged user.
void GiveTree(const std::string& root) {
    // Only root can give files away; an ordinary user already owns the tree it made.
    if (geteuid() != 0) return;
    ASSERT_EQ(lchown(root.c_str(), test::kUnprivilegedId, test::kUnprivilegedId), 0);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        ASSERT_EQ(lchown(entry.path().c_str(), test::kUnprivilegedId, test::kUnprivilegedId), 0);
    }
}

TEST_F(BackupItemGuard, ASourceThatCannotBeReadCompletelyDeletesNothing) {
    File(Src("locked/inside.txt"), "i");
    File(Dst("locked/inside.txt"), "i");
    GiveTree(dir.path());
    chmod(dir.path().c_str(), 0755);
    // Mode 0 leaves locked/ unreadable to the ordinary user, so the source walk cannot finish.
    chmod(Src("locked").c_str(), 0);
    // Root reads every folder, so the item runs as an ordinary user.
    const std::string outcome = test::RunUnprivileged([&]() -> std::string {
        BackupItem(engine, args);
        const std::string line =
            "同期削除を行いません（バックアップ元を一部読み取れませんでした）  " + Src("");
        if (host.pane.back() != line) return "last line: " + host.pane.back();
        // Two errors: the unreadable folder and the refusal to sync-delete.
        if (host.run.ErrorCount != 2) return "error count " + std::to_string(host.run.ErrorCount);
        return "";
    });
    chmod(Src("locked").c_str(), 0755);
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(ListTreeText(dir / "dst"), "keep.txt\nlocked/\nlocked/inside.txt\norphan.txt\n");
}

TEST_F(BackupItemGuard, GenerationFilesAndTheGenerationAndMoveFoldersAreNeverDeleted) {
    File(Dst("keep.txt.$[1]"), "g1");
    File(Dst("gens/old.txt"), "g");
    test::MakeDirs(Dst("gens/empty"));
    File(Dst("moved/x.txt"), "m");
    args.generationFolder = Dst("gens");
    host.options.moveFolder = Dst("moved");
    // With orphan folders removed, only orphan.txt goes: the generation file keep.txt.$[1], the
    // generation folder with its empty subfolder and the move folder all stay, and the last pane
    // line is that deletion.
    host.options.removeOrphanFolders = true;

    EXPECT_TRUE(Run());

    EXPECT_EQ(host.pane.back(), "ファイル削除  " + Dst("orphan.txt"));
    EXPECT_EQ(ListTreeText(dir / "dst"),
              "gens/\ngens/empty/\ngens/old.txt\nkeep.txt\nkeep.txt.$[1]\nmoved/\nmoved/x.txt\n");
}

TEST_F(BackupItemGuard, ASymlinkInTheDestinationIsRemovedAsALinkNeverFollowed) {
    File(dir / "outside/secret.txt", "secret");
    ReadOnly(dir / "outside/secret.txt");
    File(dir / "outside/inner/deep.txt", "deep");
    host.options.deleteIgnoringAttributes =
        true;  // would make the file writable if it were followed
    host.options.removeOrphanFolders = true;
    host.options.moveFolder = dir / "moved";
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "delete");
        // Both links are planted on each pass, since the run removes link.txt.
        ASSERT_EQ(symlink((dir / "outside/secret.txt").c_str(), Dst("link.txt").c_str()), 0);
        ASSERT_EQ(symlink((dir / "outside/inner").c_str(), Dst("linkdir").c_str()), 0);
        host.options.moveOrphans = move;
        host.run.ListDestinationOnce = true;

        EXPECT_TRUE(Run());

        EXPECT_FALSE(Exists(Dst("link.txt")));
        EXPECT_NE(std::find(host.pane.begin(), host.pane.end(), "ファイル削除  " + Dst("link.txt")),
                  host.pane.end());
        EXPECT_EQ(ReadFile(dir / "outside/secret.txt"), "secret");
        EXPECT_TRUE(platform::GetAttributes(dir / "outside/secret.txt") & platform::kAttrReadOnly);
        EXPECT_EQ(ReadFile(dir / "outside/inner/deep.txt"), "deep");
        // In move mode the link is deleted rather than moved, so nothing lands in moved/.
        EXPECT_FALSE(Exists(dir / "moved/" + platform::StripRoot(Dst("link.txt"))));
        // linkdir is still there after the run; unlinking it lets the next pass plant it again.
        ASSERT_EQ(unlink(Dst("linkdir").c_str()), 0);
    }
}

TEST_F(BackupItemGuard, AFolderTurnedIntoASymlinkAfterTheListingLeadsNoDeletionOutside) {
    File(Dst("sub/victim.txt"), "d");
    File(dir / "outside/victim.txt", "outside");
    File(Src("new.txt"), "n");
    // Once the pane shows that the update phase has begun, after the destination was listed,
    // dst/sub is renamed and replaced by a link to outside/; the check for sub.real makes this
    // happen only once.
    host.onPump = [&](test::RecordingHost& h) {
        if (h.pane.empty() || !h.pane.back().starts_with("更新処理中") || Exists(Dst("sub.real")))
            return;
        fs::rename(Dst("sub"), Dst("sub.real"));
        fs::create_directory_symlink(dir / "outside", Dst("sub"));
    };

    EXPECT_TRUE(Run());

    const std::string line =
        "ファイル削除を行いません（バックアップ先の外にあります）  " + Dst("sub/victim.txt");
    // The deletion of sub/victim.txt is refused with one line in both the pane and the log, naming
    // the path as outside the destination, and the outside file keeps its content.
    EXPECT_EQ(host.pane.back(), line);
    EXPECT_EQ(host.errorLog, (Lines{Logged(line)}));
    EXPECT_EQ(ReadFile(dir / "outside/victim.txt"), "outside");
}

TEST_F(BackupItemGuard, ASourcePathThatClimbsOutOfTheRootDeletesNothingOutsideIt) {
    // With the source tree kept, "/.." + the source folder is the source folder itself, while
    // below the destination root the ".." climbs out of it.
    host.options.keepTree = true;
    args.sourcePath = "/.." + Src("");
    // The climbed path is dir plus the stripped source path, which is where dst/.. would lead, and
    // a file there must survive the sync.
    const std::string climbed = dir / (platform::StripRoot(Src("")) + "victim.txt");
    File(climbed, "v");

    EXPECT_TRUE(Run());

    EXPECT_EQ(ReadFile(climbed), "v");
}

}  // namespace
}  // namespace hx::engine
