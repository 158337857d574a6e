/*
 * Tests packing a moment into the 32-bit DOS date and time word and unpacking it again, and
 * setting file times by path and by descriptor. From the top, the word holds years since 1980 in 7
 * bits, then month, day, hour, minute and halved seconds, as the pack lambda below spells out.
 * Packing reads the moment in the local zone, which the fixture pins to UTC+9. Unpacking fills a
 * std::tm and refuses fields that name no real moment.
 */
#include "platform/FileTimes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "tests/support/TempDir.h"

namespace hx::platform {
namespace {

// Runs each test at a fixed UTC+9 without daylight saving (a POSIX TZ text, so no time zone
// database is needed), and gives the process its own zone back afterwards.
class FileTimesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An unset TZ is kept apart from an empty one, so TearDown can unset it again rather than
        // set it empty.
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        setenv("TZ", "JST-9", 1);
        tzset();
    }
    void TearDown() override {
        if (savedTz_) {
            setenv("TZ", savedTz_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> savedTz_;
};

// Worked example: 2024-02-29 13:45:58 packs year 44 << 25, month 2 << 21 and day 29 << 16 into
// 0x585D0000, plus hour 13 << 11, minute 45 << 5 and 58 / 2 = 29 into 0x6DBD; 2044 is year 64,
// which alone sets the top bit 0x80000000.
TEST_F(FileTimesTest, PackDosDateTime) {
    struct Case {
        std::time_t t;
        std::uint32_t packed;
        const char* local;
    };
    // Moments outside the packed range take its nearer end, so their order is kept.
    const Case cases[] = {
        {315500400, 0x00210000, "1980-01-01 00:00:00, the first moment"},
        {315500399, 0x00210000, "1979-12-31 23:59:59"},
        {297010800, 0x00210000, "1979-06-01 00:00:00"},
        {0, 0x00210000, "1970-01-01 09:00:00"},
        {1709181958, 0x585D6DBD, "2024-02-29 13:45:58"},
        {1709181959, 0x585D6DBD, "2024-02-29 13:45:59, odd seconds round down"},
        {978274741, 0x299FBF60, "2000-12-31 23:59:01"},
        {2335186800, 0x80210000, "2044-01-01 00:00:00, the top bit"},
        {4354786798, 0xFF9FBF7D, "2107-12-31 23:59:58, the last moment"},
        {4354786799, 0xFF9FBF7D, "2107-12-31 23:59:59"},
        {4354786800, 0xFF9FBF7D, "2108-01-01 00:00:00"},
        {4432244400, 0xFF9FBF7D, "2110-06-15 12:00:00"},
        {-1, 0x00210000, "1970-01-01 08:59:59"},
        {-2208988800, 0x00210000, "1900-01-01 09:00:00"},
        {std::numeric_limits<std::time_t>::max(), 0xFF9FBF7D, "past any calendar year"},
        {std::numeric_limits<std::time_t>::min(), 0x00210000, "before any calendar year"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PackDosDateTime(c.t), c.packed) << c.local;
        // With 999999999 nanoseconds added the result is the same, so the fraction is dropped and
        // never carries into the next second, not even at the largest time_t.
        EXPECT_EQ(PackDosDateTime(timespec{c.t, 999999999}), c.packed) << c.local;
    }
}

TEST_F(FileTimesTest, PackFollowsTheLocalZone) {
    // Switches to UTC inside the test; TearDown still restores the saved zone. Hour 4 packs as
    // 0x2000, so the low half becomes 0x25BD instead of 0x6DBD.
    setenv("TZ", "UTC0", 1);
    tzset();
    // 1709181959 is 2024-02-29 04:45:59 UTC.
    EXPECT_EQ(PackDosDateTime(std::time_t{1709181959}), 0x585D25BDu);
}

TEST_F(FileTimesTest, UnpackValidValues) {
    std::tm tm{};
    ASSERT_TRUE(UnpackDosDateTime(0x585D6DBD, tm));
    // tm_year counts from 1900 and tm_mon from 0, so 2024 is 124 and February is 1; tm_yday 59 is
    // the 31 days of January plus 28 before the 29th.
    EXPECT_EQ(tm.tm_year, 124);
    EXPECT_EQ(tm.tm_mon, 1);
    EXPECT_EQ(tm.tm_mday, 29);
    EXPECT_EQ(tm.tm_hour, 13);
    EXPECT_EQ(tm.tm_min, 45);
    EXPECT_EQ(tm.tm_sec, 58);
    // tm started zeroed, so these values show the weekday and day of the year are computed, not
    // left empty.
    EXPECT_EQ(tm.tm_wday, 4);  // a Thursday
    EXPECT_EQ(tm.tm_yday, 59);

    ASSERT_TRUE(UnpackDosDateTime(0x00210000, tm));
    EXPECT_EQ(tm.tm_year, 80);
    EXPECT_EQ(tm.tm_wday, 2);  // 1980-01-01, a Tuesday
    ASSERT_TRUE(UnpackDosDateTime(0xFF9FBF7D, tm));
    EXPECT_EQ(tm.tm_year, 207);
    EXPECT_EQ(tm.tm_sec, 58);
}

TEST_F(FileTimesTest, UnpackRefusesImpossibleFields) {
    const auto pack = [](unsigned year, unsigned month, unsigned day, unsigned hour,
                         unsigned minute, unsigned twoSeconds) {
        // Builds a word from plain fields with no check, so impossible dates can be made; year -
        // 1980 goes to bit 25 and twoSeconds is the second count halved.
        return static_cast<std::uint32_t>((year - 1980) << 25 | month << 21 | day << 16 |
                                          hour << 11 | minute << 5 | twoSeconds);
    };
    struct Case {
        std::uint32_t packed;
        bool valid;
        const char* what;
    };
    // 2000 is divisible by 400 and has a February 29, while 2100 is divisible by 100 only and has
    // none; twoSeconds 30 stands for second 60 and 29 for 58.
    const Case cases[] = {
        {0, false, "zero (month 0, day 0)"},
        {pack(2000, 0, 1, 0, 0, 0), false, "month 0"},
        {pack(2000, 13, 1, 0, 0, 0), false, "month 13"},
        {pack(2000, 1, 0, 0, 0, 0), false, "day 0"},
        {pack(2000, 4, 31, 0, 0, 0), false, "April 31"},
        {pack(2001, 2, 29, 0, 0, 0), false, "February 29 of a common year"},
        {pack(2000, 2, 29, 0, 0, 0), true, "February 29 of 2000"},
        {pack(2100, 2, 29, 0, 0, 0), false, "February 29 of 2100"},
        {pack(2000, 1, 31, 24, 0, 0), false, "hour 24"},
        {pack(2000, 1, 31, 23, 60, 0), false, "minute 60"},
        {pack(2000, 1, 31, 23, 59, 30), false, "second 60"},
        {pack(2000, 1, 31, 23, 59, 29), true, "23:59:58"},
    };
    for (const auto& c : cases) {
        std::tm tm{};
        EXPECT_EQ(UnpackDosDateTime(c.packed, tm), c.valid) << c.what;
    }
}

TEST_F(FileTimesTest, SetModificationTimeLeavesTheAccessTime) {
    test::TempDir dir;
    const std::string file = dir / "f";
    test::WriteFile(file, "x");
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    // Both times are set to 1000000000 first, so an access time still at that value afterwards
    // shows it was left alone.
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

    EXPECT_TRUE(SetModificationTime(file, {1700000000, 123456789}).ok());
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1700000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
    EXPECT_EQ(st.st_atim.tv_sec, 1000000000);

    const int fd = open(file.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(SetModificationTimeFd(fd, {1600000000, 5}).ok());
    close(fd);
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1600000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 5);
    EXPECT_EQ(st.st_atim.tv_sec, 1000000000);

    EXPECT_EQ(SetModificationTime(dir / "missing", {0, 0}).error(), ENOENT);
    EXPECT_EQ(SetModificationTimeFd(-1, {0, 0}).error(), EBADF);
}

// Both times are given, and what the file system kept is looked at: a descriptor through which
// nothing can be set fails, as a disk that keeps no times must.
TEST_F(FileTimesTest, SetFileTimesGivesBothTimesAndFailsWhereTheyAreNotKept) {
    test::TempDir dir;
    const std::string file = dir / "f";
    test::WriteFile(file, "x");
    const int fd = open(file.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(SetFileTimesFd(fd, {1500000000, 7}, {1600000000, 5}).ok());
    struct stat st;
    ASSERT_EQ(fstat(fd, &st), 0);
    EXPECT_EQ(st.st_atim.tv_sec, 1500000000);
    EXPECT_EQ(st.st_atim.tv_nsec, 7);
    EXPECT_EQ(st.st_mtim.tv_sec, 1600000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 5);
    close(fd);

    const int pathOnly = open(file.c_str(), O_PATH | O_CLOEXEC);
    ASSERT_GE(pathOnly, 0);
    // O_PATH opens the file without read or write access, so no time can be set through it.
    EXPECT_EQ(SetFileTimesFd(pathOnly, {0, 0}, {1700000000, 0}).error(), EBADF);
    close(pathOnly);
}

}  // namespace
}  // namespace hx::platform
