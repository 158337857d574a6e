/*
 * Finds and adds source rows of a pattern, comparing paths after folding ASCII letters only. It
 * also turns the check states of source or exclusion rows into one run of "True"/"False" words. A
 * single add scans the list linearly. A bulk add keeps a hash set of folded paths, so each row
 * costs one look-up.
 */
#include "common/pattern/Pattern.h"

#include <unordered_set>

namespace hx::common {

namespace {

// Only A to Z fold; other bytes, including those of UTF-8 sequences, pass unchanged, so non-ASCII
// letters must match exactly.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

std::string LowerAsciiText(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = LowerAscii(c);
    return lower;
}

// Rows that are checked, unchecked, checked give "TrueFalseTrue"; no rows give an empty string.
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

// Returns the index of the first match, or -1 when there is none.
int FindSourceRow(const Pattern& pattern, std::string_view path) {
    for (std::size_t i = 0; i < pattern.sources.size(); ++i) {
        if (EqualsIgnoringAsciiCase(pattern.sources[i].path, path)) return static_cast<int>(i);
    }
    return -1;
}

bool AddSourceItem(Pattern& pattern, SourceItemRow row) {
    if (FindSourceRow(pattern, row.path) >= 0) return false;
    // An added row is always checked, whatever the caller set.
    row.checked = true;
    pattern.sources.push_back(std::move(row));
    return true;
}

std::vector<std::string> AddSourceItems(Pattern& pattern, std::vector<SourceItemRow> rows) {
    // One look-up per row: a thousand paths given at once must not cost a million comparisons.
    std::unordered_set<std::string> listed;
    listed.reserve(pattern.sources.size() + rows.size());
    for (const SourceItemRow& row : pattern.sources)
        listed.insert(LowerAsciiText(row.path));
    std::vector<std::string> duplicates;
    for (SourceItemRow& row : rows) {
        // The new row's folded path goes into the set too, which also catches repeats among the
        // given rows. With "/Data/" listed, the rows "/data/", "/x/", "/X/" add only "/x/" and
        // return "/data/" and "/X/" as written.
        if (!listed.insert(LowerAsciiText(row.path)).second) {
            duplicates.push_back(row.path);
            continue;
        }
        row.checked = true;
        pattern.sources.push_back(std::move(row));
    }
    return duplicates;
}

}  // namespace hx::common
