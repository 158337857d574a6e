#pragma once

#include <string>
#include <string_view>

namespace hx::engine {

enum NameCase {
    kNameAsIs = 1,
    kNameLower = 2,
    kNameUpper = 3,
};

// The name as it is (1), in lower case (2) or in upper case (3). ASCII letters and, where the
// name is valid UTF-8, every character with a case mapping are converted one character at a
// time, so "ß" stays one character; bytes that are not valid UTF-8 are kept as they are, so a
// converted name is always a valid name again. The mapping is the same whatever the process
// locale, so a run under "C" names its copies as a run under "ja_JP.UTF-8" does.
std::string ApplyNameCase(int mode, std::string_view name);

// The form two names share when they are equal without regard to letter case.
inline std::string FoldCase(std::string_view name) {
    return ApplyNameCase(kNameLower, name);
}

}  // namespace hx::engine
