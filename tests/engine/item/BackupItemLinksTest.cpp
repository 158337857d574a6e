/*
 * Checks that a symlink in the destination, standing where a copied folder belongs, is replaced by
 * a real folder of fresh copies rather than followed. Each case points the link at the source
 * itself or at a folder of same-named files that are newer and longer, so a compare through the
 * link would find nothing to copy. The test then checks that the link's target is as it was and
 * that a second run copies nothing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/item/BackupItem.h"
#include "platform/FileInfo.h"
#include "tests/engine/item/ItemFixture.h"

namespace hx::engine {
namespace {

namespace fs = std::filesystem;
using test::ListTreeText;
using test::ReadFile;

class BackupItemLinks : public ItemTest {
protected:
    bool IsRealFolder(const std::string& path) {
        struct stat st {};
        // lstat does not follow a final symlink, so a link to a folder reports false here.
        return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    bool InPane(const std::string& line) const {
        return std::find(host.pane.begin(), host.pane.end(), line) != host.pane.end();
    }
};

// A folder link in the destination made every file of its source folder look current.
TEST_F(BackupItemLinks, AFolderLinkInTheDestinationIsReplacedByARealFolderOfCopies) {
    struct Case {
        const char* name;
        const char* link;    // below dst/
        const char* target;  // below the temporary folder
        unsigned workers;
    };
    const Case cases[] = {
        {"a link to the source folder itself", "sub", "src/sub", 0},
        {"a link to newer files of the same names", "sub", "elsewhere", 0},
        {"the same with copy workers", "sub", "elsewhere", 4},
        {"a link above the files' folder", "deep", "elsewhere", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three trees are rebuilt, so no case starts with an earlier case's link or copies.
        for (const char* top : {"src", "dst", "elsewhere"})
            fs::remove_all(dir / top);
        host.pane.clear();
        host.run.ErrorCount = 0;
        engine.setCopyWorkers(c.workers);
        File(Src("sub/a.txt"), "a");
        File(Src("sub/b.txt"), "b");
        File(Src("deep/in/c.txt"), "c");
        // Same names, newer and longer: a compare through the link finds nothing to copy.
        File(dir / "elsewhere/a.txt", "not a copy", kT0 + 500);
        File(dir / "elsewhere/b.txt", "not a copy", kT0 + 500);
        File(dir / "elsewhere/in/c.txt", "not a copy", kT0 + 500);
        test::MakeDirs(dir / "dst");
        // dst/ is made first so the link has a parent. In the "deep" case the link sits above the
        // files' folder: dst/deep points to elsewhere, so deep/in/c.txt would resolve to
        // elsewhere/in/c.txt.
        ASSERT_EQ(symlink((dir / c.target).c_str(), Dst(c.link).c_str()), 0);
        // A snapshot of the target, used to prove the run wrote nothing through the link.
        const std::string before = ListTreeText(dir / c.target);

        EXPECT_TRUE(Run());

        EXPECT_TRUE(IsRealFolder(Dst(c.link)));
        EXPECT_EQ(ListTreeText(dir / "dst"),
                  "deep/\ndeep/in/\ndeep/in/c.txt\nsub/\nsub/a.txt\nsub/b.txt\n");
        for (const char* file : {"sub/a.txt", "sub/b.txt", "deep/in/c.txt"}) {
            EXPECT_EQ(ReadFile(Dst(file)), ReadFile(Src(file))) << file;
            EXPECT_TRUE(InPane(Copied(Src(file), Dst(file)))) << file;
        }
        EXPECT_TRUE(InPane("フォルダ作成...　" + Dst(c.link)));
        // What the link led to is as it was.
        EXPECT_EQ(ListTreeText(dir / c.target), before);
        EXPECT_EQ(ReadFile(dir / "elsewhere/a.txt"), "not a copy");
        EXPECT_EQ(ReadFile(dir / "elsewhere/in/c.txt"), "not a copy");
        EXPECT_EQ(ReadFile(Src("sub/a.txt")), "a");
        EXPECT_EQ(host.run.ErrorCount, 0);

        // The copies are current now: a second run has nothing to copy.
        host.pane.clear();
        EXPECT_TRUE(Run());
        // Every copy line holds " --> ", so none may appear.
        EXPECT_TRUE(std::none_of(host.pane.begin(), host.pane.end(), [](const std::string& l) {
            return l.find(" --> ") != std::string::npos;
        }));
        EXPECT_EQ(host.run.ErrorCount, 0);
    }
}

}  // namespace
}  // namespace hx::engine
