/*
 * Tests the texts a listing report shows for each file: size in kilobytes, thousands separators,
 * rounded kilobytes, the modification date with its weekday, and attribute letters. Date tests fix
 * the time zone with ScopedTimeZone. It sets TZ and calls tzset so the C library rereads the zone,
 * and on destruction it restores the old value or unsets TZ.
 */
#include "engine/listtext/ListTexts.h"
#include "engine/listtext/ReportTexts.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <ctime>

#include "platform/Attributes.h"
#include "tests/support/TempDir.h"

namespace hx::engine {
namespace {

// Runs a block under a fixed time zone and restores the previous one.
class ScopedTimeZone {
public:
    // Saves the old TZ only when it is set, so the destructor can tell an unset variable from an
    // empty one.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = getenv("TZ")) old_ = old, hadOld_ = true;
        setenv("TZ", zone, 1);
        // setenv alone does not change what the local-time functions use until tzset rereads TZ.
        tzset();
    }
    ~ScopedTimeZone() {
        if (hadOld_) {
            setenv("TZ", old_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::string old_;
    bool hadOld_ = false;
};

TEST(ListTexts, SizeTextsAsOneTable) {
    test::TempDir dir;
    struct Case {
        std::string name;
        std::size_t bytes;
        std::string text;
    };
    // Sizes round up to whole kilobytes: 1 byte gives 1KB, 1025 gives 2KB and 1048576 gives
    // 1,024KB. Only 0 gives 0KB.
    const Case cases[] = {
        {"empty", 0, "0KB"},          {"one", 1, "1KB"},
        {"kilo", 1024, "1KB"},        {"kiloplus", 1025, "2KB"},
        {"mega", 1048576, "1,024KB"},
    };
    for (const auto& c : cases) {
        test::WriteFile(dir / c.name, std::string(c.bytes, 'k'));
        EXPECT_EQ(FileSizeText(dir / c.name), c.text) << c.name;
    }
    // A path ending in a slash reads <DIR>; a missing file reads 0KB rather than an error.
    EXPECT_EQ(FileSizeText(dir.path() + "/"), "<DIR>");
    EXPECT_EQ(FileSizeText(dir / "missing"), "0KB");
}

TEST(ListTexts, ThousandsText) {
    EXPECT_EQ(ThousandsText(0), "0");
    EXPECT_EQ(ThousandsText(999), "999");
    EXPECT_EQ(ThousandsText(1000), "1,000");
    EXPECT_EQ(ThousandsText(1234567), "1,234,567");
}

// Rounds to nearest with halves to even: 512 bytes is 0.5 and gives 0, 1536 is 1.5 and gives 2,
// and 2560 is 2.5 and gives 2. One byte more, 2561, gives 3.
TEST(ListTexts, KilobyteTextRoundsHalvesToEven) {
    const struct {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 KB"},           {511, "0 KB"},
        {512, "0 KB"},         {513, "1 KB"},
        {1536, "2 KB"},        {2560, "2 KB"},
        {2561, "3 KB"},        {1022464, "998 KB"},
        {1023488, "1,000 KB"}, {16709804032, "16,318,168 KB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KilobyteText(c.bytes), c.text) << c.bytes;
}

TEST(ListTexts, DateTextIsLocalTimeWithTheWeekday) {
    test::TempDir dir;
    test::WriteFile(dir / "f", "x");
    test::MakeDirs(dir / "folder");
    const std::int64_t mondayEvening = 1704139200;  // 2024-01-01 20:00:00 UTC, a Monday
    test::SetMtime(dir / "f", mondayEvening);
    test::SetMtime(dir / "folder", mondayEvening);

    {
        // These are POSIX TZ strings, whose sign is inverted: JST-9 is nine hours ahead, which
        // moves 20:00 Monday to 05:00 Tuesday.
        ScopedTimeZone utc("UTC0");
        EXPECT_EQ(FileDateText(dir / "f"), "2024/01/01 20:00:00 月曜日");
        EXPECT_EQ(FileDateText(dir / "folder/"), "2024/01/01 20:00:00 月曜日");
    }
    {
        ScopedTimeZone tokyo("JST-9");
        EXPECT_EQ(FileDateText(dir / "f"), "2024/01/02 05:00:00 火曜日");
    }
}

// A date outside the packed range gives the failure text, while a missing file gives an empty
// string.
TEST(ListTexts, DateTextOfAMissingOrUnpackableFile) {
    test::TempDir dir;
    test::WriteFile(dir / "old", "x");
    test::SetMtime(dir / "old", 100000000);  // 1973: before packed dates begin
    EXPECT_EQ(FileDateText(dir / "old"), "取得できませんでした。");
    // Packed as the last moment of 2107, which is not its date.
    test::WriteFile(dir / "far", "x");
    test::SetMtime(dir / "far", 4432244400);  // 2110
    EXPECT_EQ(FileDateText(dir / "far"), "取得できませんでした。");
    EXPECT_EQ(FileDateText(dir / "missing"), "");
}

TEST(ListTexts, AttributeTextsInTheirFixedOrder) {
    test::TempDir dir;
    test::WriteFile(dir / "plain", "x");
    test::WriteFile(dir / "ro", "x");
    chmod((dir / "ro").c_str(), 0444);
    // Each letter is followed by a space, with R before A, H before S and S before A. A plain new
    // file shows only A.
    EXPECT_EQ(FileAttrText(dir / "plain"), "A ");
    EXPECT_EQ(FileAttrText(dir / "ro"), "R A ");
    EXPECT_EQ(FileAttrText(dir / "missing"), "");
    // Hidden and system attributes are checked only where the file system can store them.
    if (platform::UserAttributesSupported(dir.path())) {
        test::MakeDirs(dir / "sys");
        ASSERT_TRUE(
            platform::SetAttributes(dir / "sys", platform::kAttrSystem | platform::kAttrHidden));
        EXPECT_EQ(FileAttrText(dir / "sys/"), "H S ");
        ASSERT_TRUE(
            platform::SetAttributes(dir / "sys", platform::kAttrSystem | platform::kAttrArchive));
        EXPECT_EQ(FileAttrText(dir / "sys/"), "S A ");
    }
}

}  // namespace
}  // namespace hx::engine
