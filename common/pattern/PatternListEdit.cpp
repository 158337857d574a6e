/*
 * Edits a pattern list: adds chosen paths at the top, and moves one entry by swapping it with its
 * neighbour.
 */
#include "common/pattern/PatternListEdit.h"

#include <string_view>
#include <utility>

namespace hx::common {

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool BeginsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
    }
    return true;
}

}  // namespace

// Each chosen path is checked against every entry, those just added included, for one beginning
// with it (letter case ignored). The first match ends the loop, and the paths added before it stay
// at the front, later ones above earlier ones.
std::optional<std::string> AddPatternListEntries(PatternList& list,
                                                 const std::vector<std::string>& chosen) {
    for (const std::string& path : chosen) {
        for (const PatternListEntry& entry : list) {
            if (BeginsWithIgnoringCase(entry.path, path)) return path;
        }
        list.insert(list.begin(), {true, path});
    }
    return std::nullopt;
}

int MovePatternListEntryUp(PatternList& list, int index) {
    if (index <= 0 || index >= static_cast<int>(list.size())) return index;
    std::swap(list[index - 1], list[index]);
    return index - 1;
}

int MovePatternListEntryDown(PatternList& list, int index) {
    if (index < 0 || index + 1 >= static_cast<int>(list.size())) return index;
    std::swap(list[index], list[index + 1]);
    return index + 1;
}

}  // namespace hx::common
