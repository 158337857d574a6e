#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/settings/RegDocument.h"

// The registry export format REGEDIT4 as the store keeps it: a "REGEDIT4" line, a blank line,
// then per key a "[HKEY_CURRENT_USER\path]" line, its values and a blank line. Text values are
// "Name"="text" with "\" and the quote escaped by a backslash, 32-bit values "Name"=dword:0000000a,
// the default value is written "@". Texts here are UTF-8; the file's code page is the caller's.
namespace hx::common {

inline constexpr std::string_view kRegHeader = "REGEDIT4";
inline constexpr std::string_view kRegHive = "HKEY_CURRENT_USER";

struct RegParse {
    std::optional<RegDocument> document;  // empty when the text is not a store
    int errorLine = 0;                    // then the first line (from 1) that could not be read
};

// Reads a store. Accepts CR LF and LF line ends, blank lines, ";" comments, a backslash before
// any other character as itself (as typed by hand), and other value types ("hex(2):...", with
// "\" line continuations) kept as they are. An empty text is an empty store. Anything else,
// including keys outside the current user's hive and the import-only forms "[-key]" and
// "name"=-, makes the text not a store.
RegParse ParseRegText(std::string_view text);

// Writes a store with CR LF line ends. Texts must not hold CR, LF or NUL (the format has no
// way to write them).
std::string FormatRegText(const RegDocument& document);

// Whether the text can be a value or name in the file.
bool IsWritableRegText(std::string_view text);

// Whether every byte is ASCII, which CP932 and UTF-8 spell alike (backslash and tilde
// included): such a text needs no conversion either way.
bool IsAscii(std::string_view text);

}  // namespace hx::common
