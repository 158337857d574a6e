#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/pattern/PatternOptionValues.h"
#include "common/settings/StoredSecret.h"

// One backup pattern as a value: its source items, its destination and its options. The window
// shows it in its two lists and its pattern page; the pattern file stores it. Secrets here are
// plain, or unreadable with the sealed text the file held; only the file holds them sealed.
namespace hx::common {

// A row of the source list `ListView_main`: what is stored of it (the size, type, date and
// attribute columns are rebuilt from the path whenever a row is made).
struct SourceItemRow {
    bool checked = true;            // back this item up
    std::string path;               // a file, or a folder ending in "/"
    bool SrcNetLogin = false;       // log in to the item's share first
    bool SrcNetDisconnect = false;  // disconnect the share afterwards
    std::string SrcNetUser;
    StoredSecret SrcNetPassword;
    bool cryptOn = false;     // encrypt or decrypt while copying
    int cryptMode = 1;        // 1 encrypt, any other value decrypt
    StoredSecret primaryKey;  // the primary key of the item's password (`MD5HexUpper`)
    bool operator==(const SourceItemRow&) const = default;
};

// A row of the destination list `ListView_sub` (its login is the working copy `LogonItem`).
struct DestinationRow {
    std::string path;
    bool DestNetLogin = false;
    bool DestNetDisconnect = false;
    std::string DestNetUser;
    StoredSecret DestNetPassword;
    bool operator==(const DestinationRow&) const = default;
};

struct Pattern {
    std::string statusLine;  // the last run's status, line 1 of the file
    std::vector<SourceItemRow> sources;
    // One destination in practice; a file of the older layout can name several, of which only
    // the first is used and saved.
    std::vector<DestinationRow> destinations;
    PatternOptionValues options;
    bool operator==(const Pattern&) const = default;
};

// "True" is the only text that means on; every other text, "true" included, means off.
inline bool IsTrueText(std::string_view text) {
    return text == "True";
}
inline const char* TrueFalseText(bool on) {
    return on ? "True" : "False";
}

// The check marks of the rows, "True" or "False" per row, concatenated
// (`SourceCheckStates`, `ExclusionCheckStates`).
std::string CheckStatesText(const std::vector<SourceItemRow>& rows);
std::string CheckStatesText(const std::vector<ExclusionRow>& rows);

// The index of the source row whose path equals `path` without regard to (ASCII) letter case,
// or -1.
int FindSourceRow(const Pattern& pattern, std::string_view path);

// Appends `row`, checked, unless a row with the same path (letter case ignored) is there; false
// then, and the pattern is unchanged. (`AddSourceItem`, without the window's message.)
bool AddSourceItem(Pattern& pattern, SourceItemRow row);

// AddSourceItem for each row in order, in time linear in the rows; gives the paths that were
// there already (listed before or earlier in `rows`), in order.
std::vector<std::string> AddSourceItems(Pattern& pattern, std::vector<SourceItemRow> rows);

// Whether the run commands may be enabled: both lists have a row. (`UpdateRunActions`)
inline bool RunActionsAllowed(const Pattern& pattern) {
    return !pattern.sources.empty() && !pattern.destinations.empty();
}

}  // namespace hx::common
