/*
 * Checks that a meminfo-style report is parsed into bytes, that the live figures keep available
 * memory within the total, and that the host and user names match gethostname and the passwd entry
 * of the effective user.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>

#include "platform/SystemMemory.h"
#include "platform/SystemNames.h"

namespace hx::platform {
namespace {

TEST(SystemMemory, ReadsTotalAndAvailableInBytes) {
    auto status = ParseMemoryReport(
        "MemTotal:       16318412 kB\nMemFree:          201340 kB\n"
        "MemAvailable:    9000001 kB\nBuffers:           12 kB\n");
    ASSERT_TRUE(status.ok());
    // Figures are given in kB, so 16318412 kB gives 16318412 × 1024 bytes.
    EXPECT_EQ(status->totalBytes, 16318412ull * 1024);
    EXPECT_EQ(status->availableBytes, 9000001ull * 1024);
}

TEST(SystemMemory, AReportWithoutBothFiguresIsAnError) {
    // Empty text, a missing MemAvailable, a figure that is not a number and a key with extra
    // letters are each refused.
    for (const char* text : {"", "MemTotal: 5 kB\n", "MemTotal: 5 kB\nMemAvailable: x kB\n",
                             "MemTotalX: 5 kB\nMemAvailable: 4 kB\n"}) {
        auto status = ParseMemoryReport(text);
        ASSERT_FALSE(status.ok()) << text;
        EXPECT_EQ(status.error(), EINVAL);
    }
}

TEST(SystemMemory, TheMachineReportsAvailableWithinTotal) {
    auto status = SystemMemory();
    ASSERT_TRUE(status.ok());
    EXPECT_GT(status->totalBytes, 0u);
    EXPECT_LE(status->availableBytes, status->totalBytes);
}

TEST(SystemNames, AreTheHostAndTheEffectiveUser) {
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(ComputerName(), host);
    const passwd* me = getpwuid(geteuid());
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(UserName(), me->pw_name);
}

}  // namespace
}  // namespace hx::platform
