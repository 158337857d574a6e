/*
 * Tests how BackupItem walks a source tree, using the ItemTest fixture's temporary src/ and dst/
 * folders and its recording host. Links to folders are shown once in the pane and logged once, and
 * nothing below them is copied; a link to a file is copied with its target's content. When the
 * destination, the move folder or the generation folder lies inside the source, each is shown as
 * skipped on every run, and only the real source files reach the destination.
 */
#include <gtest/gtest.h>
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
using test::ReadFile;

// Adds two counters over the recording host's pane and main log, so each skip line can be checked
// to appear exactly once.
class BackupItemWalk : public ItemTest {
protected:
    // Counts whole-line matches, so the same line shown twice gives 2 and fails the tests'
    // expectation of 1.
    int PaneCount(const std::string& line) const {
        return static_cast<int>(std::count(host.pane.begin(), host.pane.end(), line));
    }
    // The main log holds the line once, with its time.
    bool LoggedOnce(const std::string& line) const {
        // Matching on `line + " "` keeps a line for a longer path, such as one ending "docs2",
        // from counting as a match for "docs".
        return std::count_if(host.mainLog.begin(), host.mainLog.end(),
                             [&](const std::string& l) { return l.starts_with(line + " "); }) == 1;
    }
};

TEST_F(BackupItemWalk, FolderLinksInTheSourceAreNamedButNotFollowed) {
    File(Src("a.txt"), "a");
    File(dir / "data/docs/report.txt", "report");
    File(dir / "data/f.txt", "file");
    // An absolute link to a folder; the pane should show this target exactly as it is stored.
    ASSERT_EQ(symlink((dir / "data/docs").c_str(), Src("docs").c_str()), 0);
    // A link to a file, which is copied rather than skipped.
    ASSERT_EQ(symlink((dir / "data/f.txt").c_str(), Src("flink.txt").c_str()), 0);
    test::MakeDirs(Src("sub"));
    // A relative link is resolved from src/sub/, so it also reaches dir/data/docs, but the pane
    // shows its text unchanged.
    ASSERT_EQ(symlink("../../data/docs", Src("sub/inner").c_str()), 0);

    EXPECT_TRUE(Run());

    const std::string head = "バックアップしません（フォルダへのリンクです）  ";
    const std::string lines[] = {head + Src("docs") + " -> " + (dir / "data/docs"),
                                 head + Src("sub/inner") + " -> ../../data/docs"};
    for (const std::string& line : lines) {
        EXPECT_EQ(PaneCount(line), 1) << line;
        EXPECT_TRUE(LoggedOnce(line)) << line;
    }
    // No "sub/" entry appears, so a source folder holding only a folder link leaves no folder in
    // the destination.
    EXPECT_EQ(ListTreeText(dir / "dst"), "a.txt\nflink.txt\n");
    // The copy holds the target's bytes, not a link.
    EXPECT_EQ(ReadFile(Dst("flink.txt")), "file");
    EXPECT_EQ(host.run.ErrorCount, 0);
    EXPECT_TRUE(host.errorLog.empty());
}

// What ListTreeText shows for a tree holding just `files` (paths below its top).
std::string TreeOf(const std::vector<std::string>& files) {
    std::vector<std::string> names;
    for (const std::string& file : files) {
        // For "z/gens/x" this adds "z/" and then "z/gens/" before the file itself, matching how
        // ListTreeText lists folders with a trailing slash.
        for (std::size_t at = file.find('/'); at != std::string::npos; at = file.find('/', at + 1))
            names.push_back(file.substr(0, at + 1));
        names.push_back(file);
    }
    std::sort(names.begin(), names.end());
    // Sorting and then dropping duplicates lists a parent shared by several files once, e.g.
    // {"s/a", "s/b"} gives "s/\ns/a\ns/b\n".
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string text;
    for (const std::string& name : names)
        text += name + "\n";
    return text;
}

TEST_F(BackupItemWalk, TheRunsOwnFoldersInsideTheSourceAreNeverCopiedIntoThemselves) {
    struct Case {
        bool keepTree;
        bool destThroughLink;  // the destination named by a path that differs from the walk's
        bool generations;      // without them, subfolders are read ahead of the walk
    };
    // The cases are: a plain run, a run keeping the tree, a destination reached through a link,
    // and a run without generations.
    const Case cases[] = {
        {false, false, true}, {true, false, true}, {false, true, true}, {false, false, false}};
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << "keepTree " << c.keepTree << " link "
                                        << c.destThroughLink << " generations " << c.generations);
        // Each case rebuilds the source and the link, so what the previous case left behind is
        // removed first.
        fs::remove_all(dir / "src");
        fs::remove_all(dir / "bk");
        host.options.keepTree = c.keepTree;
        host.options.sync = true;
        host.options.moveOrphans = true;
        host.options.moveFolder = Src("moved");
        args.generations = c.generations;
        args.generationCount = 3;
        // Inside a folder the walk reads after the first changed file made it.
        args.generationFolder = Src("z/gens");
        test::MakeDirs(Src("backup"));
        args.destinationPath = Src("backup");
        if (c.destThroughLink) {
            // dir/bk points to src/backup, so the destination's path text never starts with the
            // source path.
            ASSERT_EQ(symlink(Src("backup").c_str(), (dir / "bk").c_str()), 0);
            args.destinationPath = dir / "bk";
        }
        File(Src("sub/b.txt"), "b");
        File(Src("z/c.txt"), "c");
        File(Src("moved/old.txt"), "moved before");

        // a.txt gets times kT0+100, +200 and +300, so every run sees it as changed and replaces
        // its copy.
        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE(run);
            File(Src("a.txt"), "a" + std::to_string(run), kT0 + run * 100);
            host.pane.clear();
            // Reset before each run so the destination listing is shown again on every run.
            host.run.ListDestinationOnce = true;
            EXPECT_TRUE(Run());
            EXPECT_EQ(PaneCount("バックアップしません（バックアップ先です）  " + Src("backup/")),
                      1);
            EXPECT_EQ(PaneCount("バックアップしません（移動先フォルダです）  " + Src("moved/")), 1);
            // On run 1 no earlier copy exists yet to keep, so the generation folder is expected
            // only from run 2 on.
            EXPECT_EQ(PaneCount("バックアップしません（世代フォルダです）  " + Src("z/gens/")),
                      c.generations && run > 1 ? 1 : 0);
        }

        // With the tree kept, copies sit under the source path with its root stripped; otherwise
        // they sit directly in backup/.
        const std::string copies = c.keepTree ? platform::StripRoot(Src("")) : "";
        EXPECT_EQ(ListTreeText(Src("backup")),
                  TreeOf({copies + "a.txt", copies + "sub/b.txt", copies + "z/c.txt"}));
        // The latest copy holds run 3's content.
        EXPECT_EQ(ReadFile(Src("backup/" + copies + "a.txt")), "a3");
        if (c.generations) {
            // Generations are filed under the generation folder by the destination path, root
            // stripped, so a linked destination uses the link's path.
            const std::string generations =
                Src("z/gens/" + platform::StripRoot(args.destinationPath + "/" + copies));
            // The copies replaced on runs 2 and 3 hold runs 1 and 2's content, numbered $[1] and
            // $[2].
            EXPECT_EQ(ReadFile(generations + "a.txt.$[1]"), "a1");
            EXPECT_EQ(ReadFile(generations + "a.txt.$[2]"), "a2");
        }
        EXPECT_EQ(host.run.ErrorCount, 0);
    }
}

}  // namespace
}  // namespace hx::engine
