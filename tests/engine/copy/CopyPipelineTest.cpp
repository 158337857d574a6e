/*
 * Checks CopyPipeline. Copies go in with Submit and run on a fixed number of workers. TakeOldest
 * hands each one back in the order it was submitted, after waiting up to its timeout for the
 * oldest to finish. The tests drain the pipeline by calling TakeOldest until InFlight reaches
 * zero, and some wait on Full before each Submit. They cover per-copy outcomes, Cancel with opens
 * held back by a gated file system, progress of the oldest copy, and copying while RLIMIT_NOFILE
 * is lowered.
 */
#include "engine/copy/CopyPipeline.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <future>
#include <vector>

#include "tests/support/TempDir.h"

namespace hx::engine {
namespace {

using namespace std::chrono_literals;
using test::ListTreeText;
using test::ReadFile;
using test::WriteFile;

// A TakeOldest that times out returns nothing and the loop just tries again, so this waits as long
// as any copy is in flight and returns the results oldest first.
std::vector<CopyPipeline::Done> TakeAll(CopyPipeline& pipeline) {
    std::vector<CopyPipeline::Done> taken;
    while (pipeline.InFlight() > 0) {
        if (auto done = pipeline.TakeOldest(1000ms)) taken.push_back(std::move(*done));
    }
    return taken;
}

// Sixty copies run through four workers. While the pipeline is Full, each result taken must belong
// to the front of `sources`, so the order is checked during submission as well as in the final
// drain.
TEST(CopyPipeline, ResultsComeBackInTheOrderSubmittedWithTheirOwnOutcome) {
    test::TempDir dir;
    test::MakeDirs(dir / "dst");
    CopyPipeline pipeline(platform::RealFileSystem(), 4);
    std::vector<std::string> sources;
    for (int i = 0; i < 60; ++i) {
        const std::string source = dir / ("f" + std::to_string(i));
        // Skipping i == 10 leaves source f10 absent, so that copy fails at its open with ENOENT.
        // Each other source holds 100 + i copies of one letter.
        if (i != 10) WriteFile(source, std::string(100 + i, 'a' + i % 26));
        sources.push_back(source);
        // Job 20 goes into a folder that does not exist.
        const std::string dest = dir / (i == 20 ? "none/f20" : "dst/f" + std::to_string(i));
        while (pipeline.Full()) {
            if (auto done = pipeline.TakeOldest(1000ms)) {
                ASSERT_EQ(done->source, sources.front());
                sources.erase(sources.begin());
            }
        }
        pipeline.Submit(source, dest, CopyPlan{});
    }
    const auto rest = TakeAll(pipeline);
    ASSERT_EQ(rest.size(), sources.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(rest[i].source, sources[i]);
        // The job number is read after the last 'f' in the path, e.g. ".../f37" gives 37.
        const int n = std::stoi(rest[i].source.substr(rest[i].source.rfind('f') + 1));
        const CopyEnd expected = n == 10 || n == 20 ? CopyEnd::Failed : CopyEnd::Copied;
        EXPECT_EQ(rest[i].outcome.end, expected) << n;
        if (n == 10 || n == 20) {
            EXPECT_EQ(rest[i].outcome.error, ENOENT) << n;
        }
    }
    // 59 % 26 = 7, so f59 must hold 159 copies of 'h'.
    EXPECT_EQ(ReadFile(dir / "dst/f59"), std::string(159, 'a' + 59 % 26));
}

// The runs add up to 209 copies over five folders, with "a" coming back after "c". All of them are
// submitted without waiting on Full.
TEST(CopyPipeline, CopiesSpreadOverFoldersComeBackInTheOrderSubmitted) {
    // Folders of different lengths, one of them met twice, and a lone file between them.
    test::TempDir dir;
    const std::vector<std::pair<std::string, int>> runs = {{"a", 40}, {"b", 3}, {"c", 100},
                                                           {"a", 5},  {"d", 1}, {"e", 60}};
    for (const char* folder : {"a", "b", "c", "d", "e"})
        test::MakeDirs(dir / ("dst/" + std::string(folder)));
    CopyPipeline pipeline(platform::RealFileSystem(), 3);
    std::vector<std::string> dests;
    for (const auto& [folder, count] : runs) {
        for (int i = 0; i < count; ++i) {
            // The index is the running count across all runs. For example, the first "c" file is
            // c/f43, because 40 + 3 copies come before it.
            const std::string name = folder + "/f" + std::to_string(dests.size());
            WriteFile(dir / ("s" + std::to_string(dests.size())), name);
            pipeline.Submit(dir / ("s" + std::to_string(dests.size())), dir / ("dst/" + name),
                            CopyPlan{});
            dests.push_back(dir / ("dst/" + name));
        }
    }
    const auto taken = TakeAll(pipeline);
    ASSERT_EQ(taken.size(), dests.size());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i].dest, dests[i]);
        EXPECT_EQ(taken[i].outcome.end, CopyEnd::Copied) << dests[i];
        // Each source holds its own relative destination name, e.g. "c/f43". Comparing it with the
        // tail of the destination path shows that each destination got its own source.
        EXPECT_EQ(ReadFile(dests[i]), dests[i].substr(dests[i].size() - ReadFile(dests[i]).size()));
    }
}

// The real file system, whose opens wait until the test lets them go on.
class GatedFileSystem : public platform::FileSystem {
public:
    // Calling set_value releases every OpenRead waiting on the gate, at once and for good.
    std::promise<void> open;

    // Blocks until the test opens the gate, then opens the file through the real file system.
    Result<std::unique_ptr<platform::ReadableFile>> OpenRead(const std::string& path) override {
        gate_.wait();
        return platform::RealFileSystem().OpenRead(path);
    }
    // Not gated: only opens of sources are held back.
    Result<std::unique_ptr<platform::ReplacementFile>> CreateReplacement(
        const std::string& target, const std::string& root, bool expectAbsent) override {
        return platform::RealFileSystem().CreateReplacement(target, root, expectAbsent);
    }

private:
    // This member is declared after `open`, so `open` is already constructed when get_future is
    // called. Sharing the future lets any number of worker threads wait on it.
    std::shared_future<void> gate_ = open.get_future().share();
};

// With one worker and three copies over existing files, "a" is held at its open while "b" and "c"
// wait behind it.
TEST(CopyPipeline, CancelStopsRunningAndWaitingCopiesAndKeepsTheOldCopies) {
    test::TempDir dir;
    GatedFileSystem fs;
    CopyPipeline pipeline(fs, 1);
    for (const char* name : {"a", "b", "c"}) {
        WriteFile(dir / ("src-" + std::string(name)), "new");
        WriteFile(dir / name, "old");
        pipeline.Submit(dir / ("src-" + std::string(name)), dir / name, CopyPlan{});
    }
    EXPECT_FALSE(pipeline.TakeOldest(20ms));  // "a" is held at its open
    // Cancel comes before the gate opens, so "a" is cancelled after its open returns and the two
    // waiting copies never start.
    pipeline.Cancel();
    fs.open.set_value();

    for (const auto& done : TakeAll(pipeline))
        EXPECT_EQ(done.outcome.end, CopyEnd::Cancelled) << done.dest;
    for (const char* name : {"a", "b", "c"})
        EXPECT_EQ(ReadFile(dir / name), "old");
    // The listing holds only the six files written, so no replacement file was left behind.
    EXPECT_EQ(ListTreeText(dir.path()), "a\nb\nc\nsrc-a\nsrc-b\nsrc-c\n");  // no temporary file
}

TEST(CopyPipeline, OldestProgressFollowsALargeCopy) {
    test::TempDir dir;
    // 8 << 20 is 8 MiB, which is large enough that several 1 ms polls see the copy still running.
    WriteFile(dir / "big", std::string(8 << 20, 'b'));
    CopyPipeline pipeline(platform::RealFileSystem(), 2);
    pipeline.Submit(dir / "big", dir / "copy", CopyPlan{});
    EXPECT_EQ(pipeline.OldestSource(), dir / "big");
    std::optional<CopyPipeline::Done> done;
    // Between polls the oldest copy's progress is sampled, and bytes copied must never exceed the
    // total.
    while (!(done = pipeline.TakeOldest(1ms))) {
        const auto [copied, total] = pipeline.OldestProgress();
        EXPECT_LE(copied, total);
    }
    EXPECT_EQ(done->outcome.end, CopyEnd::Copied);
    EXPECT_EQ(ReadFile(dir / "copy").size(), std::size_t{8} << 20);
}

// The descriptors this process has open now.
rlim_t OpenDescriptors() {
    // Counts the entries in /proc/self/fd, skipping "." and "..".
    DIR* dir = opendir("/proc/self/fd");
    rlim_t open = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') ++open;
    }
    closedir(dir);
    // The directory stream from opendir holds a descriptor that shows up in its own listing, so
    // one is taken off.
    return open - 1;
}

// The sanitizers probe memory through a pipe of their own and report faults that are not there
// when the process has no descriptor left for it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
// __SANITIZE_ADDRESS__ is defined when building with AddressSanitizer.
constexpr bool kSanitized = false;
#endif

// Eight workers made while `room` more descriptors may be opened; what they copy, in order.
std::vector<CopyPipeline::Done> CopyUnderDescriptorLimit(const std::vector<std::string>& sources,
                                                         const std::vector<std::string>& dests,
                                                         rlim_t room) {
    // The current limits are kept so they can be restored after the copies.
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    rlimit tight = saved;
    // Only the soft limit is lowered. For example, with 5 descriptors open and room 12, the limit
    // becomes 17.
    tight.rlim_cur = OpenDescriptors() + room;
    setrlimit(RLIMIT_NOFILE, &tight);
    std::vector<CopyPipeline::Done> taken;
    {
        // The pipeline lives in an inner scope, so it is destroyed before the saved limit is put
        // back.
        CopyPipeline pipeline(platform::RealFileSystem(), 8);
        for (std::size_t i = 0; i < sources.size(); ++i) {
            // The same back-pressure as in the first test: results are collected while the
            // pipeline is Full.
            while (pipeline.Full()) {
                if (auto done = pipeline.TakeOldest(1000ms)) taken.push_back(std::move(*done));
            }
            pipeline.Submit(sources[i], dests[i], CopyPlan{});
        }
        for (auto& done : TakeAll(pipeline))
            taken.push_back(std::move(done));
    }
    setrlimit(RLIMIT_NOFILE, &saved);
    return taken;
}

// Eight workers share room for only 12 more descriptors. Every one of the 400 copies must still
// succeed, in order, with the right contents.
TEST(CopyPipeline, CopiesThatFindNoDescriptorFreeAreMadeByTheWorkersLeft) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers need descriptors of their own";
    // Room for two workers' files and folders, not for eight.
    test::TempDir dir;
    std::vector<std::string> sources, dests;
    for (int i = 0; i < 400; ++i) {
        const std::string folder = "d" + std::to_string(i % 4);
        // i % 4 cycles through d0 to d3, so each folder is made once, on the first four
        // iterations.
        if (i < 4) test::MakeDirs(dir / ("dst/" + folder));
        sources.push_back(dir / ("s" + std::to_string(i)));
        dests.push_back(dir / ("dst/" + folder + "/f" + std::to_string(i)));
        WriteFile(sources.back(), "file " + std::to_string(i));
    }
    const auto taken = CopyUnderDescriptorLimit(sources, dests, 12);
    ASSERT_EQ(taken.size(), dests.size());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i].dest, dests[i]);
        EXPECT_EQ(taken[i].outcome.end, CopyEnd::Copied) << taken[i].outcome.error;
        EXPECT_EQ(ReadFile(dests[i]), "file " + std::to_string(i));
    }
}

// With room 0 no new descriptor can be opened at all. The copy must fail with EMFILE and leave the
// existing destination holding "old".
TEST(CopyPipeline, ACopyThatNeverFindsADescriptorFailsWithTheSystemsReason) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers need descriptors of their own";
    test::TempDir dir;
    WriteFile(dir / "src", "new");
    WriteFile(dir / "copy", "old");
    const auto taken = CopyUnderDescriptorLimit({dir / "src"}, {dir / "copy"}, 0);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].outcome.end, CopyEnd::Failed);
    EXPECT_EQ(taken[0].outcome.error, EMFILE);
    EXPECT_EQ(ReadFile(dir / "copy"), "old");
}

}  // namespace
}  // namespace hx::engine
