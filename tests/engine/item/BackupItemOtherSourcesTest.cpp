/*
 * Checks that when several source rows feed one destination, each row's sync keeps the copies
 * another row yields and removes only copies that no row yields. RunRows drives one whole run as
 * the caller does. It registers every row as protected and in host.sourceItems, resets the per-run
 * counters, then runs the item once per row, in order. The second test takes one row away or
 * empties it between runs. It expects one refusal line, while what that row could have yielded and
 * the copies of the other rows all stay.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/item/BackupItem.h"
#include "platform/Paths.h"
#include "tests/engine/item/ItemFixture.h"

namespace hx::engine {
namespace {

namespace fs = std::filesystem;
using test::ListTreeText;
using test::ReadFile;
using Lines = std::vector<std::string>;

// Several source rows into one destination, sync on without questions, emptied folders
// removed: src/ (a.txt, sub/b.txt), usb/ (photos/P1.JPG, top.txt) and other/f.txt.
class BackupItemOtherSources : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        host.options.sync = true;
        host.options.keepTree = false;
        host.options.removeOrphanFolders = true;
        host.options.moveFolder = dir / "moved";
        File(Src("a.txt"), "a");
        File(Src("sub/b.txt"), "b");
        File(dir / "usb/photos/P1.JPG", "p1");
        File(dir / "usb/top.txt", "top");
        File(dir / "other/f.txt", "f");
    }

    std::string Usb(const std::string& relative) { return dir / ("usb/" + relative); }

    // One run of the rows, as the run calls the engine: every row is a source of the pattern.
    void RunRows(const Lines& rows) {
        // Every row goes in the first protected list, with no program files in the second.
        engine.setProtectedPaths({rows, {}});
        host.sourceItems = rows;
        host.run.ListDestinationOnce = true;
        host.run.ErrorCount = 0;
        host.run.UpdatedFileCount = 0;
        host.pane.clear();
        host.errorLog.clear();
        // Rows run in the given order with the same args apart from sourcePath, so the
        // swapped-order cases check that a later row does not delete an earlier row's copies, and
        // the reverse.
        for (const std::string& row : rows) {
            args.sourcePath = row;
            EXPECT_TRUE(Run());
        }
    }

    static bool Exists(const std::string& path) {
        struct stat st;
        // lstat checks the entry itself without following a link.
        return lstat(path.c_str(), &st) == 0;
    }
};

TEST_F(BackupItemOtherSources, RowsFeedingOneFolderKeepEachOthersCopiesRunAfterRun) {
    struct Case {
        const char* what;
        Lines rows;
        bool keepTree;
        bool subfolders;
        int nameCase;
        std::string nobodys;  // a copy no row yields, planted before the second run
    };
    // Each nobodys path sits where a row could put a copy but none does. For example, in the flat
    // layout usb/photos/P1.JPG lands at dst/photos/P1.JPG, so dst/photos/old.jpg sits beside it
    // but matches no source file.
    const Case cases[] = {
        {"two folders", {Src(""), Usb("")}, false, true, kNameAsIs, Dst("photos/old.jpg")},
        {"two folders, the other first",
         {Usb(""), Src("")},
         false,
         true,
         kNameAsIs,
         Dst("photos/old.jpg")},
        {"a folder and its subfolder",
         {Src(""), Src("sub/")},
         false,
         true,
         kNameAsIs,
         Dst("sub/old.txt")},
        {"a subfolder and its folder",
         {Src("sub/"), Src("")},
         false,
         true,
         kNameAsIs,
         Dst("old.txt")},
        {"a folder and a file",
         {Src(""), dir / "other/f.txt"},
         false,
         true,
         kNameAsIs,
         Dst("old.txt")},
        {"copies named in lower case",
         {Src(""), Usb("")},
         false,
         true,
         kNameLower,
         Dst("photos/old.jpg")},
        {"a subfolder row below a folder row walked without subfolders",
         {Src(""), Src("sub/")},
         true,
         false,
         kNameAsIs,
         Dst(platform::StripRoot(Src("old.txt")))},
    };
    for (const Case& c : cases) {
        for (bool move : {false, true}) {
            // Each case runs twice: once with orphans deleted and once with them moved.
            SCOPED_TRACE(testing::Message() << c.what << (move ? ", moved" : ", deleted"));
            fs::remove_all(dir / "dst");
            fs::remove_all(dir / "moved");
            test::MakeDirs(dir / "dst");
            host.options.keepTree = c.keepTree;
            host.options.moveOrphans = move;
            args.subfolders = c.subfolders;
            args.nameCase = c.nameCase;
            // The first run makes the copies; its listing is the expected state after the second
            // run.
            RunRows(c.rows);
            const std::string copies = ListTreeText(dir / "dst");
            // Planted after the snapshot, so the second run must remove it again.
            File(c.nobodys, "old");

            RunRows(c.rows);

            // Nothing is copied on the second run, because every copy is already current.
            EXPECT_EQ(host.run.UpdatedFileCount, 0);
            EXPECT_EQ(host.run.ErrorCount, 0);
            EXPECT_TRUE(host.errorLog.empty());
            // Only the copy no row yields went.
            EXPECT_EQ(ListTreeText(dir / "dst"), copies);
            // In move mode the planted copy lands below moved/ at its destination path with the
            // root stripped; in delete mode it must not appear there.
            EXPECT_EQ(Exists(dir / "moved/" + platform::StripRoot(c.nobodys)), move);
        }
    }
}

TEST_F(BackupItemOtherSources, AnotherRowThatIsGoneOrHoldsNothingKeepsEveryCopyItCouldHave) {
    struct Case {
        const char* what;
        std::string unplugged;  // moved away to away/; an empty folder left in its place or not
        bool emptyLeft;
        std::string refusal;
        bool nobodysKept;  // dst/old.txt, which only a row that is gone could yield
    };
    // The refusal line starts with one of these heads, for a missing row or an empty row, followed
    // by the row's path.
    const std::string no = "同期削除を行いません（バックアップ元が見つかりません）  ";
    const std::string empty = "同期削除を行いません（バックアップ元が空です）  ";
    // nobodysKept is true only when the whole usb/ row is missing or empty, since that folder row
    // could have yielded dst/old.txt in the flat layout. An empty usb/photos shields only copies
    // under photos/, and a missing file row shields only its own name.
    const Case cases[] = {
        {"a folder row that is missing", Usb(""), false, no + Usb(""), true},
        {"a folder row that is an empty mount point", Usb(""), true, empty + Usb(""), true},
        {"a subfolder that is an empty mount point", Usb("photos"), true, empty + Usb("photos/"),
         false},
        {"a file row that is missing", dir / "other", false, no + (dir / "other/f.txt"), false},
    };
    const Lines rows = {Src(""), Usb(""), dir / "other/f.txt"};
    for (const Case& c : cases) {
        for (bool move : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (move ? ", moved" : ", deleted"));
            fs::remove_all(dir / "dst");
            fs::remove_all(dir / "moved");
            test::MakeDirs(dir / "dst");
            host.options.moveOrphans = move;
            RunRows(rows);
            const std::string before = ListTreeText(dir / "dst");
            File(Dst("old.txt"), "old");
            // Folder rows carry a trailing slash, which is stripped so rename gets a plain path.
            fs::rename(platform::WithoutTrailingSep(c.unplugged), dir / "away");
            // An empty folder left in place stands for a mount point with nothing mounted.
            if (c.emptyLeft) test::MakeDirs(c.unplugged);

            RunRows(rows);

            // The copies of the missing or emptied row survive either way.
            EXPECT_EQ(ReadFile(Dst("photos/P1.JPG")), "p1");
            EXPECT_EQ(ReadFile(Dst("f.txt")), "f");
            EXPECT_EQ(Exists(Dst("old.txt")), c.nobodysKept);
            // P1.JPG was not moved away as an orphan either.
            EXPECT_EQ(ListTreeText(dir / "moved").find("P1.JPG"), std::string::npos);
            // The refusal is written once, even though the item runs once per row.
            EXPECT_EQ(std::count(host.pane.begin(), host.pane.end(), c.refusal), 1);
            EXPECT_NE(std::find(host.errorLog.begin(), host.errorLog.end(), Logged(c.refusal)),
                      host.errorLog.end());
            EXPECT_GE(host.run.ErrorCount, 1);

            // Plugged in again, the sync goes on as before.
            fs::remove_all(c.unplugged);
            fs::rename(dir / "away", platform::WithoutTrailingSep(c.unplugged));
            RunRows(rows);
            EXPECT_EQ(host.run.ErrorCount, 0);
            // This equals the pre-plant snapshot, so old.txt is gone in every case now that all
            // rows are back.
            EXPECT_EQ(ListTreeText(dir / "dst"), before);
        }
    }
}

}  // namespace
}  // namespace hx::engine
