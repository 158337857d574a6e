#include "engine/update/CollectUpdateList.h"
#include "platform/ErrorText.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/base/ThreadPool.h"
#include "engine/listing/TreeListing.h"
#include "platform/Attributes.h"
#include "platform/Paths.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TempDir.h"

namespace hx::engine {
namespace {

using test::MakeDirs;
using test::ReadFile;
using test::SetMtime;
using test::WriteFile;

constexpr std::int64_t kT0 = 1700000000;  // an even second, so packed times are exact

using Pairs = std::vector<std::pair<std::string, std::string>>;

class CollectUpdateListTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::RecordingHost host;
    Engine engine{host};
    UpdateList list;
    SyncList sync;
    UpdateRequest request;

    void SetUp() override {
        host.options.timeTolerance = false;
        request.sourcePath = dir / "src/";
        request.destRoot = dir / "dst/";
        request.subfolders = true;
        MakeDirs(dir / "src/sub");
        MakeDirs(dir / "src/.cfg");
        MakeDirs(dir / "dst");
        File("src/a.txt", "new", kT0);
        File("src/b.txt", "same", kT0);
        File("dst/b.txt", "same", kT0);
        File("src/c.txt", "newer", kT0 + 60);
        File("dst/c.txt", "older", kT0);
        File("src/sub/d.txt", "d", kT0);
        File("src/.cfg/x", "x", kT0);
        // A symlinked folder is never walked into, only named.
        ASSERT_EQ(symlink((dir / "src/sub").c_str(), (dir / "src/link").c_str()), 0);
    }

    void File(const std::string& relative, const std::string& content, std::int64_t mtime) {
        WriteFile(dir / relative, content);
        SetMtime(dir / relative, mtime);
    }

    bool Collect() { return CollectUpdateList(engine, request, list, sync); }

    // The pairs with the test folder left out of every path.
    Pairs Listed() const {
        Pairs pairs;
        const std::size_t cut = dir.path().size() + 1;
        for (std::size_t i = 0; i < list.size(); ++i) {
            pairs.emplace_back(list.SourcePath(i).substr(cut), list.DestPath(i).substr(cut));
        }
        return pairs;
    }
};

TEST_F(CollectUpdateListTest, ListsNewAndChangedFilesAndEveryFolderFlatUnderTheRoot) {
    host.run.ShowProgress = true;

    EXPECT_TRUE(Collect());

    EXPECT_EQ(Listed(), (Pairs{{"src/.cfg/", "dst/.cfg/"},
                               {"src/.cfg/x", "dst/.cfg/x"},
                               {"src/a.txt", "dst/a.txt"},
                               {"src/c.txt", "dst/c.txt"},
                               {"src/sub/", "dst/sub/"},
                               {"src/sub/d.txt", "dst/sub/d.txt"}}));
    EXPECT_TRUE(list.IsFolder(0));
    EXPECT_FALSE(list.IsFolder(1));
    // Only c.txt had a copy when it was listed.
    for (std::size_t i : {1, 2, 5}) {
        EXPECT_TRUE(list.DestMissing(i)) << i;
    }
    EXPECT_FALSE(list.DestMissing(3));
    EXPECT_EQ(host.progressPosition, 1);  // b.txt, unchanged, counts at once
    EXPECT_EQ(host.pane,
              std::vector<std::string>{"バックアップしません（フォルダへのリンクです）  " +
                                       dir / "src/link" + " -> " + dir / "src/sub"});
    EXPECT_EQ(host.run.ErrorCount, 0);
}

TEST_F(CollectUpdateListTest, KeepSourceTreePlacesTheItemBelowTheRootWithoutItsRoot) {
    host.options.keepTree = true;
    request.subfolders = false;
    const std::string tree = request.destRoot + platform::StripRoot(dir / "src/");

    EXPECT_TRUE(Collect());
    ASSERT_EQ(list.size(), 3u);  // nothing is there yet in that tree
    EXPECT_EQ(list.DestPath(0), tree + "a.txt");
    EXPECT_EQ(list.DestPath(2), tree + "c.txt");

    // A file item keeps its folder too, and is listed under its own path.
    UpdateList fileList;
    request.sourcePath = dir / "src/sub/d.txt";
    EXPECT_TRUE(CollectUpdateList(engine, request, fileList, sync));
    ASSERT_EQ(fileList.size(), 1u);
    EXPECT_EQ(fileList.SourcePath(0), dir / "src/sub/d.txt");
    EXPECT_EQ(fileList.DestPath(0), tree + "sub/d.txt");
}

TEST_F(CollectUpdateListTest, NoNewFilesSkipsMissingCopiesButCountsThemAndPumpsEverySixth) {
    request.noNewFiles = true;
    request.subfolders = false;
    host.run.ShowProgress = true;
    for (char c = 'e'; c <= 'i'; ++c)
        File(std::string("src/") + c + ".txt", "new", kT0);

    EXPECT_TRUE(Collect());

    EXPECT_EQ(Listed(), (Pairs{{"src/c.txt", "dst/c.txt"}}));
    EXPECT_EQ(host.progressPosition, 7);  // a, b, e to i
    EXPECT_EQ(host.pumps, 1);
}

TEST_F(CollectUpdateListTest, NameCaseNamesTheCopyAndThatNameDecidesWhetherItExists) {
    request.nameCase = kNameLower;
    MakeDirs(dir / "src/Docs");
    File("src/Docs/Readme.TXT", "r", kT0);
    MakeDirs(dir / "dst/Docs");
    File("dst/Docs/readme.txt", "r", kT0);  // the copy of Readme.TXT, unchanged
    File("src/New.TXT", "n", kT0);
    File("dst/NEW.TXT", "n", kT0);  // not the copy: that is named new.txt
    request.subfolders = true;

    EXPECT_TRUE(Collect());

    const Pairs listed = Listed();
    EXPECT_NE(std::find(listed.begin(), listed.end(),
                        Pairs::value_type{"src/Docs/", "dst/Docs/"}),  // folders keep their case
              listed.end());
    EXPECT_NE(
        std::find(listed.begin(), listed.end(), Pairs::value_type{"src/New.TXT", "dst/new.txt"}),
        listed.end());
    for (const auto& pair : listed)
        EXPECT_NE(pair.first, "src/Docs/Readme.TXT");
}

TEST_F(CollectUpdateListTest, TwoNamesThatMeetInOneCaseGiveAnErrorForTheSecond) {
    request.nameCase = kNameUpper;
    request.subfolders = false;
    File("src/Photo.jpg", "first", kT0);
    File("src/photo.JPG", "second", kT0);
    host.run.LogEnabled = true;

    EXPECT_TRUE(Collect());

    EXPECT_EQ(Listed(), (Pairs{{"src/a.txt", "dst/A.TXT"},
                               {"src/b.txt", "dst/B.TXT"},
                               {"src/c.txt", "dst/C.TXT"},
                               {"src/Photo.jpg", "dst/PHOTO.JPG"}}));
    const std::string line = "Error:17 " + dir / "src/photo.JPG" + " --> " + dir / "dst/PHOTO.JPG" +
                             " --- " + platform::ErrorText(EEXIST);
    EXPECT_EQ(host.pane, std::vector<std::string>{line});
    EXPECT_EQ(host.run.ErrorCount, 1);
    ASSERT_EQ(host.errorLog.size(), 1u);
    EXPECT_TRUE(host.errorLog[0].starts_with(line + " ")) << host.errorLog[0];
}

TEST_F(CollectUpdateListTest, StrikesEveryDestinationFileThatStillHasASource) {
    File("dst/orphan.txt", "o", kT0);
    MakeDirs(dir / "dst/sub");
    File("dst/sub/D.TXT", "d", kT0);  // struck without regard to case
    File("dst/b.txt.$[1]", "g", kT0);
    std::vector<std::string> found;
    ASSERT_TRUE(ListTree(engine, found, request.destRoot));
    sync = SyncList(std::move(found));

    EXPECT_TRUE(Collect());

    EXPECT_EQ(sync.Remaining(),
              (std::vector<std::string>{dir / "dst/b.txt.$[1]", dir / "dst/orphan.txt",
                                        dir / "dst/sub/"}));
}

TEST_F(CollectUpdateListTest, SavesAGenerationOfEachCopyAboutToBeReplaced) {
    request.generations = true;
    request.generationCount = 3;

    EXPECT_TRUE(Collect());

    EXPECT_EQ(ReadFile(dir / "dst/c.txt.$[1]"), "older");
    EXPECT_EQ(ReadFile(dir / "dst/c.txt"), "older");  // nothing is copied yet
    struct stat st {};
    ASSERT_EQ(stat((dir / "dst/c.txt.$[1]").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, kT0);
    EXPECT_EQ(test::ListTreeText(dir / "dst"), "b.txt\nc.txt\nc.txt.$[1]\n");
    EXPECT_FALSE(engine.state().GenerationSaving);
}

TEST_F(CollectUpdateListTest, AnUnreadableFolderGetsAnErrorLineAndTheWalkGoesOn) {
    File("src/zz.txt", "z", kT0);
    host.run.LogEnabled = true;
    const std::string unreadable = dir / "src/sub/";
    FolderReader reader = [&](const std::string& folder) {
        if (folder == unreadable) return Result<std::vector<platform::DirEntry>>::Error(EACCES);
        return platform::ListDirectory(folder);
    };

    EXPECT_FALSE(CollectUpdateList(engine, request, list, sync, reader));

    EXPECT_EQ(Listed(), (Pairs{{"src/.cfg/", "dst/.cfg/"},
                               {"src/.cfg/x", "dst/.cfg/x"},
                               {"src/a.txt", "dst/a.txt"},
                               {"src/c.txt", "dst/c.txt"},
                               {"src/sub/", "dst/sub/"},
                               {"src/zz.txt", "dst/zz.txt"}}));
    EXPECT_EQ(host.pane, std::vector<std::string>{"Error:13 " + unreadable + " --- " +
                                                  platform::ErrorText(EACCES)});
    EXPECT_EQ(host.run.ErrorCount, 1);
    ASSERT_EQ(host.errorLog.size(), 1u);
    EXPECT_TRUE(host.errorLog[0].starts_with("Error:13 " + unreadable + " --- " +
                                             platform::ErrorText(EACCES) + " "));
}

TEST_F(CollectUpdateListTest, AMissingSourceIsAnIncompleteListing) {
    request.sourcePath = dir / "gone/";

    EXPECT_FALSE(Collect());

    EXPECT_TRUE(list.empty());
    EXPECT_EQ(host.pane, std::vector<std::string>{"Error:2 " + dir / "gone/" + " --- " +
                                                  platform::ErrorText(ENOENT)});
}

TEST_F(CollectUpdateListTest, ACancelledRunListsNothing) {
    host.run.CancelRequested = true;
    EXPECT_FALSE(Collect());
    EXPECT_TRUE(list.empty());
}

TEST_F(CollectUpdateListTest, ArchiveRuleAndAttributeChangesReadTheAttributeWords) {
    if (!platform::UserAttributesSupported(dir.path())) GTEST_SKIP() << "no user xattrs here";
    request.subfolders = false;
    request.compareMode = kCompareArchive;
    ASSERT_TRUE(platform::SetAttributes(dir / "src/c.txt", 0));  // backed up: archive cleared
    EXPECT_TRUE(Collect());
    EXPECT_EQ(Listed(), (Pairs{{"src/a.txt", "dst/a.txt"}, {"src/b.txt", "dst/b.txt"}}));

    // The same file after the copy: time and size alike, only the read-only bit differs.
    list = UpdateList();
    request.compareMode = kCompareTime;
    host.options.attributeChangesCount = true;
    ASSERT_TRUE(platform::SetAttributes(dir / "dst/b.txt",
                                        platform::kAttrReadOnly | platform::kAttrArchive));
    EXPECT_TRUE(Collect());
    EXPECT_EQ(Listed(), (Pairs{{"src/a.txt", "dst/a.txt"},
                               {"src/b.txt", "dst/b.txt"},
                               {"src/c.txt", "dst/c.txt"}}));
}

// `folders` folders of `filesEach` new files below big/, then `files` new files beside them
// (or, with `filesFirst`, before them), as the walk's name order puts them.
std::string MakeBigSource(const test::TempDir& dir, int folders, int filesEach, int files,
                          bool filesFirst) {
    const std::string big = dir / "big/";
    const std::string folderPrefix = filesFirst ? "z" : "f", filePrefix = filesFirst ? "a" : "z";
    for (int f = 0; f < folders; ++f) {
        const std::string folder = big + folderPrefix + std::to_string(100 + f) + "/";
        MakeDirs(folder);
        for (int i = 0; i < filesEach; ++i)
            WriteFile(folder + std::to_string(i), "x");
    }
    MakeDirs(big);
    for (int i = 0; i < files; ++i)
        WriteFile(big + filePrefix + std::to_string(1000 + i), "x");
    return big;
}

TEST_F(CollectUpdateListTest, ACancelStopsTheWalkOfNewFilesWithinAFewHundredEntries) {
    // Every file is new, so none counts at once: only the walk's own pumps bring the cancel in.
    request.sourcePath = MakeBigSource(dir, 20, 100, 100, false);
    std::size_t listedAtCancel = 0;
    host.onPump = [&](test::RecordingHost& h) {
        if (h.run.CancelRequested) return;
        h.run.CancelRequested = true;
        listedAtCancel = list.size();
    };
    int foldersRead = 0;
    FolderReader reader = [&](const std::string& folder) {
        ++foldersRead;
        return platform::ListDirectoryWithFolderLinks(folder);
    };

    EXPECT_FALSE(CollectUpdateList(engine, request, list, sync, reader));

    EXPECT_TRUE(host.run.CancelRequested);
    EXPECT_GT(listedAtCancel, 0u);
    EXPECT_LT(listedAtCancel, 300u);  // of 2,120 entries
    // Nothing more, neither in the folder the cancel came in nor in those above it.
    EXPECT_EQ(list.size(), listedAtCancel);
    EXPECT_LE(foldersRead, 4);  // of 21
}

TEST_F(CollectUpdateListTest, AFolderReadQueuedAheadBeforeTheCancelIsNotRead) {
    // One reading thread, held by a task of the test's own until the cancelled walk waits for
    // its reads to end: the read of the first folder, queued ahead while the walk went through
    // the files before it, is the one left.
    engine.setCopyWorkers(1);
    request.sourcePath = MakeBigSource(dir, 20, 1, 300, true);
    std::mutex mutex;
    std::condition_variable changed;
    bool awaiting = false;
    std::future<void> holder = engine.folderReaders().Run([&] {
        std::unique_lock lock(mutex);
        // Bounded only so that a walk that never pumps ends the test instead of hanging it.
        changed.wait_for(lock, std::chrono::minutes(1), [&] { return awaiting; });
    });
    // The first pump brings the cancel; any later one comes from the walk's wait.
    host.onPump = [&](test::RecordingHost& h) {
        if (!h.run.CancelRequested) {
            h.run.CancelRequested = true;
            return;
        }
        std::lock_guard lock(mutex);
        awaiting = true;
        changed.notify_all();
    };
    std::atomic<int> subfoldersRead{0};
    FolderReader reader = [&](const std::string& folder) {
        if (folder != request.sourcePath) ++subfoldersRead;
        return platform::ListDirectoryWithFolderLinks(folder);
    };

    EXPECT_FALSE(CollectUpdateListReadingAhead(engine, request, list, sync, reader));
    holder.wait();

    EXPECT_TRUE(awaiting);
    EXPECT_LT(list.size(), 300u);  // stopped among the files
    EXPECT_EQ(subfoldersRead, 0);
}

}  // namespace
}  // namespace hx::engine
