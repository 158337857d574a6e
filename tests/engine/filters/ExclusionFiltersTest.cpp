/*
 * Checks the two filter stages an item's files pass through. PassesAllFilters works from the
 * extension list, the host's comma-separated name masks and the exclusion list. PassesInfoFilter
 * works from size, modification date and attributes, taken from the host options. A result of
 * false means the file is excluded. Each case sets only the options it tests on the shared
 * RecordingHost before the call.
 */
#include "engine/filters/ExclusionFilters.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/Attributes.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TempDir.h"

namespace hx::engine {
namespace {

using List = std::vector<std::string>;

TEST(ExclusionFilters, ExtensionMaskAndListDecideInTheItemOrder) {
    const List txt{".txt"}, txtLog{".txt", ".Log"}, txtlog{".txt", ".log"}, empty{};
    // Each Exclusions holds a switch for whole subtrees and rows of (checked, path).
    const Exclusions none{}, data{false, {{true, "/Data"}}}, dataTree{true, {{true, "/Data"}}};
    const Exclusions lower{true, {{true, "/data"}}}, file{false, {{true, "/Data/A.txt"}}};
    const Exclusions unchecked{true, {{false, "/Data"}}};
    // In the case table, a mask list with a blank after a comma keeps that blank in the mask, and
    // a mask never closed with ']' lets every file pass. Masks match the file name, not its
    // folder. A folder row is case-sensitive and reaches subfolders only with the switch, while a
    // file row matches in any case.
    struct Case {
        const List* extensions;  // null: the item has no extension list
        const char* masks;
        const Exclusions& exclusions;
        const char* file;
        bool passes;
        const char* what;
    };
    // clang-format off
    const Case cases[] = {
        {&txt, "", none, "/d/a.txt", false, "extension as written"},
        {&txt, "", none, "/d/a.TXT", false, "extension in upper case"},
        // The ladder tries the lower-case form of every extension against the first entry.
        {&txt, "", none, "/d/a.Txt", false, "extension in mixed case"},
        {&txt, "", none, "/d/a.text", true, "another extension"},
        {&txtLog, "", none, "/d/b.Log", true, "later entries see upper and lower case only"},
        {&txtlog, "", none, "/d/b.LOG", false, "a later entry in lower case"},
        {&txt, "", none, "/d/txt", true, "no extension"},
        {&empty, "", none, "/d/a.txt", true, "an empty extension list"},
        {nullptr, "*.tmp,*.bak", none, "/d/x.tmp", false, "masks: first kind"},
        {nullptr, "*.tmp,*.bak", none, "/d/x.BAK", false, "masks: second kind"},
        {nullptr, "*.tmp, *.bak", none, "/d/x.bak", true, "masks: a blank belongs to the mask"},
        {nullptr, "d*", none, "/d/x.bak", true, "masks: the name, not the folder"},
        {nullptr, ",,*.tmp,", none, "/d/x.bak", true, "masks: empty masks match nothing"},
        {nullptr, ",,*.tmp,", none, "/d/x.tmp", false, "masks: empty masks leave the others"},
        {nullptr, "*.tmp,[ab", none, "/d/x.tmp", true, "masks: a stray bracket lets all pass"},
        {nullptr, "x]*", none, "/d/x]1", false, "masks: a closing bracket alone is itself"},
        {nullptr, "", data, "/Data/a.txt", false, "list: a file directly in the folder"},
        {nullptr, "", data, "/Data/sub/b.txt", true, "list: a subfolder without the switch"},
        {nullptr, "", dataTree, "/Data/sub/b.txt", false, "list: a subfolder with the switch"},
        {nullptr, "", dataTree, "/Database/c.txt", true, "list: a sibling sharing the start"},
        {nullptr, "", lower, "/Data/a.txt", true, "list: a folder in another case"},
        {nullptr, "", file, "/data/a.TXT", false, "list: a file in any case"},
        {nullptr, "", unchecked, "/Data/a.txt", true, "list: an unchecked row"},
        {nullptr, "", data, "/Data/", false, "list: a source folder pair"},
    };
    // clang-format on
    test::RecordingHost host;
    Engine engine{host};
    for (const Case& c : cases) {
        // Masks are set anew for every case, and the list cases use an empty mask string.
        host.options.nameMasks = c.masks;
        EXPECT_EQ(PassesAllFilters(engine, c.file, c.extensions, c.exclusions, false, 0, 1),
                  c.passes)
            << c.what;
    }
}

class InfoFilterTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::RecordingHost host;
    Engine engine{host};

    // Builds 00:00 local time of one fixed day. tm_isdst = -1 lets mktime work out daylight
    // saving, so the date cases hold in any time zone.
    std::time_t LocalMidnight() {
        std::tm fields{};
        fields.tm_year = 2024 - 1900;
        fields.tm_mon = 4;
        fields.tm_mday = 17;
        fields.tm_isdst = -1;
        return std::mktime(&fields);
    }
};

// Sizes are in KiB: "before" holds 2048 bytes, exactly 2 KiB. Size mode 1 excludes files of at
// least kb KiB, and mode 2 excludes files smaller than that. A missing file passes the size and
// attribute tests but fails whenever the date test is on.
TEST_F(InfoFilterTest, SizeDateAndAttributesEachExclude) {
    const std::time_t midnight = LocalMidnight();
    test::WriteFile(dir / "before", std::string(2048, 'b'));
    // One minute before midnight, so it falls on the other side of the cut from "at".
    test::SetMtime(dir / "before", midnight - 60);
    test::WriteFile(dir / "at", "");
    test::SetMtime(dir / "at", midnight);
    test::WriteFile(dir / "far", "f");
    test::SetMtime(dir / "far", 4432244400);  // 2110: past the last packed moment
    test::WriteFile(dir / "locked", "l");
    // Mode 0444 is what makes this file read-only here.
    chmod((dir / "locked").c_str(), 0444);
    // A leading dot is what makes this file hidden here.
    test::WriteFile(dir / ".hidden", "h");

    enum Date { kNoDate, kBefore, kAtOrAfter };
    enum Attr { kNoAttr, kReadOnly, kHidden };
    struct Case {
        const char* file;
        bool sizeSwitch;
        int kb;
        int sizeMode;
        Date date;
        Attr attribute;
        bool passes;
        const char* what;
    };
    // clang-format off
    const Case cases[] = {
        {"at", true, 0, 1, kNoDate, kNoAttr, false, "size 0, at least: every file"},
        {"before", true, 0, 2, kNoDate, kNoAttr, true, "size 0, less than: none"},
        {"before", true, 2, 1, kNoDate, kNoAttr, false, "2 KiB is at least 2 KiB"},
        {"before", true, 2, 2, kNoDate, kNoAttr, true, "2 KiB is not less than 2 KiB"},
        {"before", false, 0, 1, kNoDate, kNoAttr, true, "size off"},
        {"missing", true, 0, 1, kNoDate, kNoAttr, true, "a missing file passes the size test"},
        {"before", false, 0, 1, kBefore, kNoAttr, false, "a minute before, excluding before"},
        {"at", false, 0, 1, kBefore, kNoAttr, true, "at midnight, excluding before"},
        {"at", false, 0, 1, kAtOrAfter, kNoAttr, false, "at midnight, excluding at or after"},
        {"before", false, 0, 1, kAtOrAfter, kNoAttr, true, "a minute before, at or after"},
        {"far", false, 0, 1, kAtOrAfter, kNoAttr, false, "2110, excluding at or after"},
        {"far", false, 0, 1, kBefore, kNoAttr, true, "2110, excluding before"},
        {"missing", false, 0, 1, kBefore, kNoAttr, false, "a missing file has no date"},
        {"locked", false, 0, 1, kNoDate, kReadOnly, false, "read-only"},
        {".hidden", false, 0, 1, kNoDate, kHidden, false, "hidden by its name"},
        {".hidden", false, 0, 1, kNoDate, kReadOnly, true, "hidden, but read-only excluded"},
        {"missing", false, 0, 1, kNoDate, kReadOnly, true, "a missing file has no attributes"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Every case sets all of these options, so nothing from the previous case carries over.
        // The cut date is always midnight.
        host.options.dateExclusion = c.date != kNoDate;
        host.options.exclusionDate = midnight;
        host.options.excludeFromDate = c.date == kAtOrAfter;
        host.options.excludeBeforeDate = c.date == kBefore;
        host.options.attributeExclusion = c.attribute != kNoAttr;
        host.options.excludeReadOnly = c.attribute == kReadOnly;
        host.options.excludeHidden = c.attribute == kHidden;
        EXPECT_EQ(PassesInfoFilter(engine, dir / c.file, c.sizeSwitch, c.kb, c.sizeMode), c.passes)
            << c.what;
    }
}

}  // namespace
}  // namespace hx::engine
