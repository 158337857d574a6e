#include "common/pattern/Pattern.h"

namespace hx::common {

namespace {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

template <class Row>
std::string MarksOf(const std::vector<Row>& rows) {
    std::string text;
    for (const Row& row : rows)
        text += TrueFalseText(row.checked);
    return text;
}

}  // namespace

std::string CheckStatesText(const std::vector<SourceItemRow>& rows) {
    return MarksOf(rows);
}
std::string CheckStatesText(const std::vector<ExclusionRow>& rows) {
    return MarksOf(rows);
}

int FindSourceRow(const Pattern& pattern, std::string_view path) {
    for (std::size_t i = 0; i < pattern.sources.size(); ++i) {
        if (EqualsIgnoringAsciiCase(pattern.sources[i].path, path)) return static_cast<int>(i);
    }
    return -1;
}

bool AddSourceItem(Pattern& pattern, SourceItemRow row) {
    if (FindSourceRow(pattern, row.path) >= 0) return false;
    row.checked = true;
    pattern.sources.push_back(std::move(row));
    return true;
}

}  // namespace hx::common
