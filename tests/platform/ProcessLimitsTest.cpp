/*
 * Checks that the count of free descriptors is the soft open-file limit less the descriptors open
 * now, by changing the soft limit around each call.
 */
#include "platform/ProcessLimits.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace hx::platform {
namespace {

unsigned OpenNow() {
    DIR* dir = opendir("/proc/self/fd");
    unsigned open = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') ++open;
    }
    closedir(dir);
    // One less, for the descriptor opendir holds while the folder is read.
    return open - 1;
}

TEST(ProcessLimits, FreeDescriptorsAreTheSoftLimitLessThoseOpen) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    const unsigned open = OpenNow();
    const struct {
        rlim_t soft;
        std::optional<unsigned> free;
    } cases[] = {
        {open + 20, 20u},
        {open, 0u},
        {saved.rlim_max, std::nullopt},  // no limit worth counting against
    };
    for (const auto& c : cases) {
        // The no-limit case needs a hard limit of at least 4096 and is skipped below that.
        if (c.free == std::nullopt && saved.rlim_max < 4096) continue;
        rlimit limit = saved;
        limit.rlim_cur = c.soft;
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
        const std::optional<unsigned> free = FreeDescriptors();
        // The saved limit is put back right after the call, before the result is checked.
        setrlimit(RLIMIT_NOFILE, &saved);
        EXPECT_EQ(free, c.free) << c.soft;
    }
}

}  // namespace
}  // namespace hx::platform
