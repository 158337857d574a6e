#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/item/BackupItem.h"
#include "platform/ErrorText.h"
#include "platform/FileInfo.h"
#include "platform/Paths.h"
#include "tests/engine/item/ItemFixture.h"
#include "tests/support/FaultyFileSystem.h"

// What a backup leaves in its destination and generation folders: the modes of the folders it
// makes, no temporary file of a killed run, no link taken for a copy, and no copy replaced
// without the generation it was to keep.
namespace hx::engine {
namespace {

using test::ListTreeText;
using test::ReadFile;

class BackupItemDestination : public ItemTest {
protected:
    static std::uint32_t Mode(const std::string& path) {
        auto info = platform::StatPath(path);
        EXPECT_TRUE(info.ok()) << path;
        return info ? info->mode : 0;
    }

    static bool IsLink(const std::string& path) {
        struct stat st;
        return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    }

    // Records in `seenModes` the modes `folder` has whenever the run lets the window work,
    // until the file `content` is in it.
    void WatchModes(const std::string& folder, const std::string& content = "") {
        seenModes.clear();
        host.onPump = [this, folder, content](test::RecordingHost&) {
            if (!content.empty() && platform::StatPath(content)) return;
            if (auto info = platform::StatPath(folder)) seenModes.push_back(info->mode);
        };
    }

    // The watched folder was seen, and only as private.
    bool SeenOnlyPrivate() const {
        return !seenModes.empty() && std::all_of(seenModes.begin(), seenModes.end(),
                                                 [](std::uint32_t mode) { return mode == 0700; });
    }

    std::vector<std::uint32_t> seenModes;
};

TEST_F(BackupItemDestination, FoldersKeepTheirModesAndArePrivateUntilTheirContentIsWritten) {
    for (const bool keepTree : {false, true}) {
        SCOPED_TRACE(keepTree ? "keep-tree layout" : "flat layout");
        test::TempDir run;
        args.sourcePath = run / "src/";
        args.destinationPath = run / "dst";
        const auto src = [&](const std::string& relative) { return run / ("src/" + relative); };
        const auto copy = [&](const std::string& relative) {
            return keepTree ? run / ("dst/" + platform::StripRoot(src(relative)))
                            : run / ("dst/" + relative);
        };
        File(src(".ssh/id"), "key");
        File(src(".ssh/old/id"), "old key");
        File(src("shared/a.txt"), "a");
        File(src("drop/b.txt"), "b");  // all may write there, and none remove another's
        test::MakeDirs(run / "dst");
        ASSERT_EQ(chmod(src(".ssh").c_str(), 0700), 0);
        ASSERT_EQ(chmod(src(".ssh/old").c_str(), 0750), 0);
        ASSERT_EQ(chmod(src("shared").c_str(), 0755), 0);
        ASSERT_EQ(chmod(src("drop").c_str(), 01777), 0);
        ASSERT_EQ(chmod(src("").c_str(), 0751), 0);
        ASSERT_EQ(chmod((run / "dst").c_str(), 0711), 0);
        host.options.keepTree = keepTree;
        WatchModes(copy("shared"));

        EXPECT_TRUE(Run());

        for (const char* folder : {".ssh", ".ssh/old", "shared", "drop"})
            EXPECT_EQ(Mode(copy(folder)), Mode(src(folder))) << folder;
        EXPECT_EQ(ReadFile(copy(".ssh/old/id")), "old key");
        // The item's own folder in the tree; the destination root is the user's.
        if (keepTree) {
            EXPECT_EQ(Mode(copy("")), 0751u);
        }
        EXPECT_EQ(Mode(run / "dst"), 0711u);
        EXPECT_TRUE(SeenOnlyPrivate());
    }
}

TEST_F(BackupItemDestination, FoldersACancelledRunMadeTakeTheirModes) {
    engine.setCopyWorkers(0);  // copies in flight on worker threads would still land
    for (int i = 0; i < 3; ++i)
        File(Src("shared/f" + std::to_string(i)), "f");
    ASSERT_EQ(chmod(Src("shared").c_str(), 0755), 0);
    host.onPump = [](test::RecordingHost& h) {
        if (h.run.UpdatedFileCount == 1) h.run.CancelRequested = true;
    };

    EXPECT_TRUE(Run());

    ASSERT_EQ(ListTreeText(dir / "dst"), "shared/\nshared/f0\n");
    EXPECT_EQ(Mode(Dst("shared")), 0755u);
}

// A destination that cannot take a folder (a read-only file system) is told once per folder,
// by its name and the system's reason, in the pane and the error log; the files beneath it are
// not tried one by one.
TEST_F(BackupItemDestination, AFolderThatCannotBeMadeGetsOneLineAndNothingBeneathItIsTried) {
    test::FaultyFileSystem readOnly;
    Engine onReadOnly(host, readOnly);
    readOnly.FailMakeFolderBelow(EROFS, Dst(""));
    File(Src("a.txt"), "a");
    File(Src("sub/b.txt"), "b");
    File(Src("sub/deeper/c.txt"), "c");
    File(Src("other/d.txt"), "d");

    EXPECT_TRUE(BackupItem(onReadOnly, args));

    const auto unmade = [](const std::string& folder) {
        return "Error:30 フォルダ作成  " + folder + " --- " + platform::ErrorText(EROFS);
    };
    EXPECT_THAT(host.pane,
                ::testing::UnorderedElementsAre(
                    "ファイル更新情報　取得中...　" + Src(""), "更新処理中...　" + Src(""),
                    Copied(Src("a.txt"), Dst("a.txt")), unmade(Dst("other")), unmade(Dst("sub"))));
    EXPECT_THAT(host.errorLog, ::testing::UnorderedElementsAre(Logged(unmade(Dst("other"))),
                                                               Logged(unmade(Dst("sub")))));
    EXPECT_THAT(readOnly.folderAttempts, ::testing::UnorderedElementsAre(Dst("other"), Dst("sub")));
    EXPECT_EQ(host.run.ErrorCount, 2);
    EXPECT_EQ(ListTreeText(dir / "dst"), "a.txt\n");
}

TEST_F(BackupItemDestination, AGenerationFolderIsPrivateUntilTheGenerationIsInIt) {
    args.generations = true;
    args.generationFolder = dir / "gens";
    test::MakeDirs(dir / "gens");
    File(Src("secret/key"), "v2", kT0 + 60);
    File(Dst("secret/key"), "v1");
    ASSERT_EQ(chmod(Src("secret").c_str(), 0710), 0);
    ASSERT_EQ(chmod(Dst("secret").c_str(), 0710), 0);
    ASSERT_EQ(chmod(Dst("").c_str(), 0751), 0);
    const std::string place = dir / ("gens/" + platform::StripRoot(Dst("secret/")));
    WatchModes(place, place + "key.$[1]");

    EXPECT_TRUE(Run());

    EXPECT_EQ(ReadFile(place + "key.$[1]"), "v1");
    EXPECT_EQ(ReadFile(Dst("secret/key")), "v2");
    // Each level takes the mode of the destination folder it mirrors.
    EXPECT_EQ(Mode(place), 0710u);
    EXPECT_EQ(Mode(platform::ParentWithSep(platform::WithoutTrailingSep(place))), 0751u);
    EXPECT_TRUE(SeenOnlyPrivate());
}

TEST_F(BackupItemDestination, TemporaryFilesOfAKilledRunGoFromTheGenerationFolderItWritesInto) {
    args.generations = true;
    args.generationFolder = dir / "gens";
    const std::string place = dir / ("gens/" + platform::StripRoot(Dst("")));
    File(Src("a.txt"), "new", kT0 + 60);
    File(Dst("a.txt"), "old");
    File(place + ".hx2000-Kil1ed.tmp", "torn");
    // Names like ours that are not ours stay, and so does a folder no generation goes to.
    File(place + "hx2000-Kil1ed.tmp", "user's");
    File(place + ".hx2000-Kil1ed.tmp.bak", "user's");
    File(place + "quiet/.hx2000-Kil3ed.tmp", "torn");

    EXPECT_TRUE(Run());

    EXPECT_EQ(ListTreeText(place),
              ".hx2000-Kil1ed.tmp.bak\na.txt.$[1]\nhx2000-Kil1ed.tmp\nquiet/\n"
              "quiet/.hx2000-Kil3ed.tmp\n");
    EXPECT_EQ(ReadFile(place + "a.txt.$[1]"), "old");
}

TEST_F(BackupItemDestination, ALinkInTheDestinationIsNoCopyAndIsReplacedItself) {
    args.generations = true;  // no generation is made of what a link leads to
    const std::string outside = dir / "outside.txt";
    File(outside, "outside", kT0 + 1000);  // newer than the source
    ASSERT_EQ(chmod(outside.c_str(), 0444), 0);
    File(Src("a.txt"), "source a");
    File(Src("b.txt"), "source b");
    ASSERT_EQ(symlink(outside.c_str(), Dst("a.txt").c_str()), 0);
    ASSERT_EQ(symlink(Src("b.txt").c_str(), Dst("b.txt").c_str()), 0);  // to the source itself

    EXPECT_TRUE(Run());

    for (const char* name : {"a.txt", "b.txt"}) {
        EXPECT_FALSE(IsLink(Dst(name))) << name;
        EXPECT_EQ(ReadFile(Dst(name)), ReadFile(Src(name))) << name;
        EXPECT_NE(std::find(host.pane.begin(), host.pane.end(), Copied(Src(name), Dst(name))),
                  host.pane.end())
            << name;
    }
    EXPECT_EQ(ListTreeText(dir / "dst"), "a.txt\nb.txt\n");
    EXPECT_EQ(ReadFile(outside), "outside");
    EXPECT_EQ(Mode(outside), 0444u);
    EXPECT_EQ(host.run.ErrorCount, 0);
}

TEST_F(BackupItemDestination, ACopyWhoseGenerationCannotBeWrittenIsNotReplaced) {
    struct Case {
        const char* what;
        bool generationFolder;  // else beside the files, overwriting the oldest
        int error;
    };
    const Case cases[] = {
        {"a file in place of the generation folder", true, ENOTDIR},
        {"a folder in place of the only slot", false, EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir run;
        args.sourcePath = run / "src/";
        args.destinationPath = run / "dst";
        args.generations = true;
        args.generationCount = 1;
        args.generationFolder = c.generationFolder ? run / "gens" : "";
        host.options.generationsKeepNone = c.generationFolder;
        host.options.generationsOverwriteOldest = !c.generationFolder;
        host.pane.clear();
        host.errorLog.clear();
        host.run.ErrorCount = 0;
        File(run / "src/a.txt", "new", kT0 + 60);
        File(run / "dst/a.txt", "old");
        File(run / "src/b.txt", "no copy yet");  // has no older version to keep
        if (c.generationFolder)
            test::WriteFile(run / "gens", "in the way");
        else
            test::MakeDirs(run / "dst/a.txt.$[1]");
        const std::string place =
            c.generationFolder ? run / ("gens/" + platform::StripRoot(run / "dst/")) : run / "dst/";

        EXPECT_TRUE(Run());

        EXPECT_EQ(ReadFile(run / "dst/a.txt"), "old");
        EXPECT_EQ(ReadFile(run / "dst/b.txt"), "no copy yet");
        const std::string error = "Error:" + std::to_string(c.error) + " " + run / "dst/a.txt" +
                                  " --> " + place + " --- " + platform::ErrorText(c.error);
        EXPECT_EQ(std::count_if(host.pane.begin(), host.pane.end(),
                                [](const std::string& line) { return line.starts_with("Error:"); }),
                  1);
        EXPECT_NE(std::find(host.pane.begin(), host.pane.end(), error), host.pane.end()) << error;
        ASSERT_EQ(host.errorLog.size(), 1u);
        EXPECT_TRUE(host.errorLog[0].starts_with(error + " ")) << host.errorLog[0];
        EXPECT_EQ(host.run.ErrorCount, 1);
    }
}

}  // namespace
}  // namespace hx::engine
