#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "tests/engine/restore/RestoreFixture.h"

// A restore's plain copies run on worker threads; what it shows and leaves must not depend on
// how many.
namespace hx::engine {
namespace {

namespace fs = std::filesystem;
using test::ListTreeText;
using test::ReadFile;

class ParallelRestore : public RestoreFixture {
protected:
    ParallelRestore() : RestoreFixture(true) {}
};

TEST_F(ParallelRestore, LinesProgressAndTheRestoredTreeAreThoseOfASequentialRestore) {
    struct Result {
        Lines pane;
        std::string tree;
        int errors, progress, progressMax;
        int barAhead;  // the most the bar was ahead of the files shown as done, at a pump
    };
    std::vector<Result> results;
    for (const unsigned workers : {0u, 1u, 4u}) {
        fs::remove_all(dir / "bk");
        fs::remove_all(dir / "out");
        // Three folders of files, the last with a subfolder, and an empty folder.
        for (int folder = 0; folder < 3; ++folder) {
            for (int i = 0; i < 40; ++i) {
                const std::string name = "d" + std::to_string(folder) + "/f" + std::to_string(i);
                File("bk/" + name, name + std::string(i * 50, 'x'));
            }
        }
        File("bk/d2/sub/g", "g");
        File("bk/d2/sub/g.$[1]", "g-old");
        test::MakeDirs(Bk("empty"));
        ASSERT_TRUE(platform::SetAttributes(Bk("d0/f3"), platform::kAttrReadOnly));
        // A read-only target the restore replaces, and one it cannot: a folder in the way.
        File("out/d1/f7", "old");
        ASSERT_TRUE(platform::SetAttributes(Out("d1/f7"), platform::kAttrReadOnly));
        test::MakeDirs(Out("d1/f9"));
        // A private folder, and what a killed restore left where this one writes.
        ASSERT_EQ(chmod(Bk("d2").c_str(), 0700), 0);
        File("out/d1/.hx2000-Kil1ed.tmp", "torn");
        host.pane.clear();
        host.progressPosition = host.progressMax = 0;
        host.run.ErrorCount = host.run.LogLineCount = 0;
        host.allPaneLines.clear();
        int barAhead = 0;
        host.onPump = [&barAhead](test::RecordingHost& h) {
            barAhead = std::max(barAhead, h.progressPosition - h.FileLinesAdded());
        };
        engine.setCopyWorkers(workers);

        EXPECT_TRUE(Restore());
        results.push_back({host.pane, ListTreeText(dir / "out"), host.run.ErrorCount,
                           host.progressPosition, host.progressMax, barAhead});
        EXPECT_EQ(ReadFile(Out("d1/f7")), "d1/f7" + std::string(7 * 50, 'x'));
        EXPECT_FALSE(platform::GetAttributes(Out("d1/f7")) & platform::kAttrReadOnly);
        EXPECT_TRUE(platform::GetAttributes(Out("d0/f3")) & platform::kAttrReadOnly);
        EXPECT_EQ(platform::StatPath(Out("d2/sub/g"))->mtime.tv_sec, kT0);
        EXPECT_EQ(platform::StatPath(Out("d2"))->mode, 0700u);
        EXPECT_FALSE(fs::exists(Out("d1/.hx2000-Kil1ed.tmp")));
        chmod(Out("d0/f3").c_str(), 0644);
    }
    const Result& sequential = results[0];
    EXPECT_EQ(sequential.errors, 1);
    // A line for every file, the one whose target is a folder an error; new folders get lines.
    EXPECT_EQ(std::count_if(
                  sequential.pane.begin(), sequential.pane.end(),
                  [](const std::string& line) { return line.find(" --> ") != std::string::npos; }),
              122);
    EXPECT_NE(std::find(sequential.pane.begin(), sequential.pane.end(),
                        "フォルダ作成...　" + Out("d2/sub")),
              sequential.pane.end());
    // The bar spans the files restored, and is never ahead of those shown by more than the
    // one in hand, however far the workers are.
    EXPECT_EQ(sequential.progress, 122);
    EXPECT_EQ(sequential.progressMax, sequential.progress);
    for (const Result& result : results)
        EXPECT_LE(result.barAhead, 1);
    for (std::size_t i = 1; i < results.size(); ++i) {
        SCOPED_TRACE(i == 1 ? "1 worker" : "4 workers");
        EXPECT_EQ(results[i].pane, sequential.pane);
        EXPECT_EQ(results[i].tree, sequential.tree);
        EXPECT_EQ(results[i].errors, sequential.errors);
        EXPECT_EQ(results[i].progress, sequential.progress);
        EXPECT_EQ(results[i].progressMax, sequential.progressMax);
    }
}

TEST_F(ParallelRestore, ACancelLeavesEachTargetWholeOldOrNewAndEveryNewOneHasItsLine) {
    for (const unsigned workers : {0u, 1u, 4u}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        fs::remove_all(dir / "bk");
        fs::remove_all(dir / "out");
        for (int i = 0; i < 300; ++i) {
            File("bk/f" + std::to_string(i), "new" + std::string(i, 'n'));
            File("out/f" + std::to_string(i), "old");
        }
        host.pane.clear();
        host.run.CancelRequested = false;
        host.onPump = [](test::RecordingHost& h) {
            if (h.pane.size() >= 3) h.run.CancelRequested = true;  // once a file is restored
        };
        engine.setCopyWorkers(workers);

        EXPECT_TRUE(Restore());

        std::set<std::string> renewed, reported, names;
        for (const auto& entry : fs::directory_iterator(dir / "out")) {
            names.insert(entry.path().filename());  // a temporary file would show here
            const std::string content = ReadFile(entry.path());
            if (content != "old") {
                EXPECT_EQ(content.substr(0, 3), "new");
                renewed.insert(entry.path().filename());
            }
        }
        for (const auto& line : host.pane) {
            if (line.find(" --> ") != std::string::npos)
                reported.insert(line.substr(line.rfind('/') + 1));
        }
        EXPECT_EQ(names.size(), 300u);
        EXPECT_EQ(renewed, reported);
        EXPECT_GE(renewed.size(), 1u);
        EXPECT_LT(renewed.size(), 300u);
    }
}

}  // namespace
}  // namespace hx::engine
