#pragma once

#include <string>

#include "platform/Result.h"
#include "sqltool/DatabaseEntry.h"

// "hxopt.hxo": seven lines per entry (flag, name, media, target, output state, tape rewind,
// expiry check), no header; CP932 with CR LF, or UTF-8 with a byte-order mark when a text
// needs it.
namespace hx::sqltool {

inline constexpr const char* kDatabaseListFileName = "hxopt.hxo";

// Reads every entry up to the end of the file; lines end in CR LF, LF or a lone CR. A flag
// other than exactly "True" is unchecked, and lines missing at the end read as empty. An entry
// with an empty name line is an entry like any other (the list never ends early, so the close
// never drops what follows it); empty lines at the end of the file are no entry, nor is a
// last flag line alone. A missing file is created empty (never truncating one that appeared
// meanwhile) and reads as an empty list. Any other failure (no permission, bytes in neither
// encoding, what is no regular file, a last line alone that is no flag: EBADMSG) is returned,
// so the caller can keep the file before anything replaces it.
Result<DatabaseList> ReadDatabaseList(const std::string& path);

// Moves a list file that could not be read out of the way: to "hxopt.hxo.bak", or the first
// free "hxopt.hxo.bak-2", "-3", ... beside it, never over an earlier one. Gives its new path;
// ENOENT when nothing is there.
Result<std::string> SetAsideDatabaseList(const std::string& path);

// Replaces the file whole and atomically: a failure leaves the old file as it was. An empty
// list writes an empty file.
Status WriteDatabaseList(const std::string& path, const DatabaseList& entries);

}  // namespace hx::sqltool
