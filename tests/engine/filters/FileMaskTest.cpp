#include "engine/filters/FileMask.h"

#include <gtest/gtest.h>

namespace hx::engine {
namespace {

TEST(FileMask, MatchesStarsQuestionMarksAndSetsWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* mask;
        std::optional<bool> matches;
    };
    const Case cases[] = {
        {"file1.txt", "file*.txt", true},
        {"FILE1.TXT", "file*.txt", true},
        {"file.txt", "file*.txt", true},  // "*" may be empty
        {"afile.txt", "file*.txt", false},
        {"file", "file*.*", false},  // the "." is a character like any other
        {"a.tar.gz", "*.gz", true},
        {"a.b", "?.?", true},
        {"ab.b", "?.?", false},
        {"日本.txt", "??.txt", true},  // "?" is one character, not one byte
        {"Report7.doc", "report[0-9].doc", true},
        {"Reportx.doc", "report[0-9].doc", false},
        {"Reportx.doc", "report[!0-9].doc", true},
        {"b.log", "[abc].LOG", true},
        {"x]", "x]", true},  // a "]" outside a set is itself
        {"]", "[]]", true},  // a "]" first in a set is a member
        {"[", "[[]", true},
        {"Ä.txt", "ä*", true},  // case-blind beyond ASCII
        {"\xff.bin", "\xff.*", true},
        {"\xfe.bin", "\xff.*", false},
        {"abc", "", false},
        {"abc", "[abc", std::nullopt},  // a set never closed
        {"abc", "a[", std::nullopt},
        {"abc", "[!", std::nullopt},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*c", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " / " << c.mask;
    }
}

}  // namespace
}  // namespace hx::engine
