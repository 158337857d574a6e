#pragma once

#include <string>

#include "platform/Result.h"
#include "sqltool/DatabaseEntry.h"

// "hxopt.hxo": seven lines per entry (flag, name, media, target, output state, tape rewind,
// expiry check), no header; CP932 with CR LF, or UTF-8 with a byte-order mark when a text
// needs it.
namespace hx::sqltool {

inline constexpr const char* kDatabaseListFileName = "hxopt.hxo";

// Reads entries up to the end of the file or the first empty name line; a flag other than
// exactly "True" is unchecked, and lines missing at the end read as empty. A missing file is
// created empty (never truncating one that appeared meanwhile) and reads as an empty list.
// Any other failure (no permission, bytes in neither encoding) is returned, so the caller
// can leave the file alone.
Result<DatabaseList> ReadDatabaseList(const std::string& path);

// Replaces the file whole and atomically: a failure leaves the old file as it was. An empty
// list writes an empty file.
Status WriteDatabaseList(const std::string& path, const DatabaseList& entries);

}  // namespace hx::sqltool
