/*
 * Checks StillAsOpened, which compares what a file looks like now with the FileInfo taken when it
 * was opened. Size, mtime and ctime count down to the nanosecond, atime does not, and a failed
 * look counts as changed. LookedAtFile is a ReadableFile whose Info and InfoNow both return one
 * fixed result and which never reads any bytes.
 */
#include "engine/copy/FileCopyCore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace hx::engine {
namespace {

using platform::FileInfo;

// An open file that looks now as the test says.
class LookedAtFile final : public platform::ReadableFile {
public:
    explicit LookedAtFile(Result<FileInfo> now) : now_(std::move(now)) {}
    int Fd() const override { return -1; }
    Result<FileInfo> Info() override { return now_; }
    Result<FileInfo> InfoNow() override { return now_; }
    Result<std::size_t> Read(char*, std::size_t) override { return std::size_t{0}; }

private:
    Result<FileInfo> now_;
};

TEST(StillAsOpened, AnyChangeOfSizeOrTheTwoTimesToTheNanosecondCounts) {
    FileInfo opened;
    opened.kind = platform::FileKind::Regular;
    opened.size = 100;
    opened.mtime = {1700000000, 500};
    // A ctime change alone must count, since a writer can restore the mtime but not the ctime.
    opened.ctime = {1700000100, 700};
    opened.atime = {1700000200, 0};
    struct Case {
        const char* what;
        std::function<void(FileInfo&)> change;
        bool still;
    };
    const Case cases[] = {
        {"nothing", [](FileInfo&) {}, true},
        {"read meanwhile", [](FileInfo& i) { i.atime.tv_sec += 60; }, true},
        {"size", [](FileInfo& i) { i.size = 99; }, false},
        {"last-write second", [](FileInfo& i) { i.mtime.tv_sec += 1; }, false},
        {"last-write nanosecond", [](FileInfo& i) { i.mtime.tv_nsec += 1; }, false},
        // A program that writes and then puts the old time back.
        {"status-change second", [](FileInfo& i) { i.ctime.tv_sec += 1; }, false},
        {"status-change nanosecond", [](FileInfo& i) { i.ctime.tv_nsec += 1; }, false},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy of `opened`, so changes never pile up.
        FileInfo now = opened;
        c.change(now);
        LookedAtFile file(now);
        EXPECT_EQ(StillAsOpened(file, opened), c.still) << c.what;
    }
    // An Info error such as EIO must count as changed, not as unchanged.
    LookedAtFile unreadable(Result<FileInfo>::Error(EIO));
    EXPECT_FALSE(StillAsOpened(unreadable, opened));
}

}  // namespace
}  // namespace hx::engine
