#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/copy/FileCopyCore.h"
#include "tests/engine/item/ItemFixture.h"
#include "tests/support/FaultyFileSystem.h"

// Plain copies run on worker threads; what a run shows and leaves must not depend on it.
namespace hx::engine {
namespace {

using test::ListTreeText;
using Lines = std::vector<std::string>;

class ParallelCopies : public ItemTest {
protected:
    // Three folders of files, one of whose copies is read-only and so cannot be replaced.
    void MakeTree() {
        for (int folder = 0; folder < 3; ++folder) {
            for (int i = 0; i < 40; ++i) {
                const std::string name = "d" + std::to_string(folder) + "/f" + std::to_string(i);
                File(Src(name), name + std::string(i * 50, 'x'), kT0 + 60);
            }
        }
        File(Dst("d1/f7"), "old");
        ReadOnly(Dst("d1/f7"));
    }
};

TEST_F(ParallelCopies, LinesLogsAndCopiesAreThoseOfASequentialRun) {
    struct Result {
        Lines pane, mainLog, errorLog;
        std::string tree;
        int updated, errors;
        int barAhead;  // the most the bar was ahead of the files shown as done, at a pump
    };
    std::vector<Result> results;
    for (const unsigned workers : {0u, 1u, 4u}) {
        chmod(Dst("d1/f7").c_str(), 0644);  // the last case's read-only copy
        std::filesystem::remove_all(dir / "dst");
        test::MakeDirs(dir / "dst");
        MakeTree();
        host.pane.clear();
        host.mainLog.clear();
        host.errorLog.clear();
        host.run.UpdatedFileCount = host.run.ErrorCount = host.run.LogLineCount = 0;
        host.run.UpdateNoticeCounter = 0;
        host.run.ShowProgress = true;
        host.progressPosition = 0;
        host.allPaneLines.clear();
        int barAhead = 0;
        host.onPump = [&barAhead](test::RecordingHost& h) {
            barAhead = std::max(barAhead, h.progressPosition - h.FileLinesAdded());
        };
        engine.setCopyWorkers(workers);

        EXPECT_TRUE(Run());
        results.push_back({host.pane, host.mainLog, host.errorLog, ListTreeText(dir / "dst"),
                           host.run.UpdatedFileCount, host.run.ErrorCount, barAhead});
        EXPECT_EQ(host.progressPosition, 120);
    }
    const Result& sequential = results[0];
    EXPECT_EQ(sequential.updated, 119);
    EXPECT_EQ(sequential.errors, 1);
    ASSERT_EQ(sequential.errorLog.size(), 1u);
    // The bar follows the copies done, not those handed to the workers.
    for (const Result& result : results)
        EXPECT_LE(result.barAhead, 1);
    for (std::size_t i = 1; i < results.size(); ++i) {
        SCOPED_TRACE(i == 1 ? "1 worker" : "4 workers");
        EXPECT_EQ(results[i].pane, sequential.pane);
        EXPECT_EQ(results[i].mainLog, sequential.mainLog);
        EXPECT_EQ(results[i].errorLog, sequential.errorLog);
        EXPECT_EQ(results[i].tree, sequential.tree);
        EXPECT_EQ(results[i].updated, sequential.updated);
        EXPECT_EQ(results[i].errors, sequential.errors);
    }
    EXPECT_EQ(test::ReadFile(Dst("d2/f39")), "d2/f39" + std::string(39 * 50, 'x'));
}

TEST_F(ParallelCopies, AParentFolderKeepsItsSourceTimeWhateverTheWorkers) {
    // A folder's files, then subfolders: moving on to each subfolder gives the parent its
    // time again, which copies still going into the parent would move.
    host.options.keepTree = true;
    const std::vector<std::string> folders = {"P", "P/Q0", "P/Q1", "P/Q2", "P/Q3", "P/Q4"};
    for (const unsigned workers : {0u, 4u}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        std::filesystem::remove_all(dir / "dst");
        test::MakeDirs(dir / "dst");
        for (int i = 0; i < 40; ++i)
            File(Src("P/f" + std::to_string(i)), "f", kT0);
        for (int q = 0; q < 5; ++q)
            File(Src("P/Q" + std::to_string(q) + "/g"), "g", kT0);
        engine.setCopyWorkers(workers);
        ASSERT_TRUE(Run());  // the copies' folders exist from now on

        for (int i = 0; i < 40; ++i)
            test::SetMtime(Src("P/f" + std::to_string(i)), kT0 + 120);
        for (int q = 0; q < 5; ++q)
            test::SetMtime(Src("P/Q" + std::to_string(q) + "/g"), kT0 + 120);
        for (const auto& folder : folders)
            test::SetMtime(Src(folder), kT0);
        ASSERT_TRUE(Run());

        // With the tree kept, the copy of src/P lies below dst/ under the source's own path.
        // (A subfolder's time moves with its own file, written after the time was set, with
        // any number of workers.)
        struct stat st {};
        ASSERT_EQ(stat((dir / ("dst" + Src("P"))).c_str(), &st), 0);
        EXPECT_EQ(st.st_mtim.tv_sec, kT0);
    }
}

TEST_F(ParallelCopies, ACancelStopsTheRunAndEveryCopyInPlaceHasItsLine) {
    for (int i = 0; i < 300; ++i)
        File(Src("f" + std::to_string(i)), std::string(i, 'c'));
    engine.setCopyWorkers(4);
    host.onPump = [](test::RecordingHost& h) {
        if (h.run.UpdatedFileCount >= 1) h.run.CancelRequested = true;
    };

    EXPECT_TRUE(Run());

    std::set<std::string> copies, reported;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "dst"))
        copies.insert(entry.path().filename());  // a temporary file would show here too
    for (const auto& line : host.pane) {
        if (line.find(" --> ") != std::string::npos)
            reported.insert(line.substr(line.rfind('/') + 1));
    }
    EXPECT_EQ(copies, reported);
    EXPECT_GE(copies.size(), 1u);
    EXPECT_LT(copies.size(), 300u);
    EXPECT_EQ(host.run.UpdatedFileCount, static_cast<int>(copies.size()));
}

// The real file system, with every background write-back recorded: where it was started and
// how many files `tree` held when it ended.
class WriteBackWatch : public platform::FileSystem {
public:
    explicit WriteBackWatch(std::string tree) : tree_(std::move(tree)) {}

    std::vector<std::string> started;
    std::vector<int> filesAtEnd;

    Result<std::unique_ptr<platform::ReadableFile>> OpenRead(const std::string& path) override {
        return platform::RealFileSystem().OpenRead(path);
    }
    Result<std::unique_ptr<platform::ReplacementFile>> CreateReplacement(
        const std::string& target, const std::string& root, bool expectAbsent) override {
        return platform::RealFileSystem().CreateReplacement(target, root, expectAbsent);
    }
    std::unique_ptr<platform::BackgroundWriteBack> StartWriteBack(
        const std::string& path) override {
        started.push_back(path);
        return std::make_unique<Handle>(*this);
    }

private:
    struct Handle : platform::BackgroundWriteBack {
        explicit Handle(WriteBackWatch& w) : watch(w) {}
        ~Handle() override {
            int files = 0;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(watch.tree_))
                files += entry.is_regular_file();
            watch.filesAtEnd.push_back(files);
        }
        WriteBackWatch& watch;
    };
    std::string tree_;
};

TEST_F(ParallelCopies, TheDiskIsWrittenToInTheBackgroundUntilTheLastCopyIsInPlace) {
    for (int i = 0; i < 200; ++i)
        File(Src("d" + std::to_string(i % 4) + "/f" + std::to_string(i)), "data");
    WriteBackWatch fs(Dst(""));
    Engine watched(host, fs);
    watched.setCopyWorkers(4);

    EXPECT_TRUE(BackupItem(watched, args));

    // One for the item, on the destination's file system, ended only after every copy.
    EXPECT_EQ(fs.started, std::vector<std::string>{Dst("d0/")});
    EXPECT_EQ(fs.filesAtEnd, std::vector<int>{200});
    EXPECT_EQ(host.run.UpdatedFileCount, 200);
}

TEST_F(ParallelCopies, ASourceRewrittenDuringItsCopyIsCopiedAgainOrReportedWhateverTheWorkers) {
    // "b" is rewritten in place, with a time of its own, once its data has been read on the
    // first attempt or on every attempt.
    struct Case {
        unsigned workers;
        bool always;
    };
    for (const Case c : {Case{0, false}, Case{0, true}, Case{4, false}, Case{4, true}}) {
        SCOPED_TRACE(std::to_string(c.workers) +
                     (c.always ? " workers, every time" : " workers, once"));
        std::filesystem::remove_all(dir / "dst");
        File(Src("a"), "steady", kT0 + 60);
        File(Src("b"), "1111", kT0 + 60);
        File(Dst("b"), "old");
        host.pane.clear();
        host.errorLog.clear();
        host.run.UpdatedFileCount = host.run.ErrorCount = 0;
        test::FaultyFileSystem faulty;
        Engine rewriting(host, faulty);
        rewriting.setCopyWorkers(c.workers);
        int rewritten = 0;  // only the copy of "b" touches it
        faulty.AfterFirstRead([&](const std::string& path) {
            if (path != Src("b") || (!c.always && rewritten == 1)) return;
            ++rewritten;
            test::RewriteInPlace(Src("b"), "2222", kT0 + 60 + rewritten);
        });

        EXPECT_TRUE(BackupItem(rewriting, args));

        EXPECT_EQ(test::ReadFile(Dst("a")), "steady");
        EXPECT_EQ(ListTreeText(dir / "dst"), "a\nb\n");  // no temporary file left
        if (c.always) {
            const std::string error = "Error:" + std::to_string(kSourceChanged) + " " +
                                      Copied(Src("b"), Dst("b")) +
                                      " --- コピー中に元のファイルが変更されました。";
            EXPECT_EQ(host.pane.back(), error);
            EXPECT_EQ(host.errorLog, Lines{Logged(error)});
            EXPECT_EQ(host.run.ErrorCount, 1);
            EXPECT_EQ(test::ReadFile(Dst("b")), "old");
        } else {
            EXPECT_EQ(host.pane.back(), Copied(Src("b"), Dst("b")));
            EXPECT_EQ(host.run.ErrorCount, 0);
            EXPECT_EQ(test::ReadFile(Dst("b")), "2222");
            struct stat st {};
            ASSERT_EQ(stat(Dst("b").c_str(), &st), 0);
            EXPECT_EQ(st.st_mtim.tv_sec, kT0 + 61);
        }
    }
}

}  // namespace
}  // namespace hx::engine
