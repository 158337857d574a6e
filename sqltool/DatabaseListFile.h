#pragma once

#include <string>

#include "platform/Result.h"
#include "sqltool/DatabaseEntry.h"

// "hxopt.hxo": seven lines per entry (flag, name, media, target, output state, tape rewind,
// expiry check), no header; CP932 with CR LF, or UTF-8 with a byte-order mark when a text
// needs it.
namespace hx::sqltool {

inline constexpr const char* kDatabaseListFileName = "hxopt.hxo";

// Reads the list only whole: lines end in CR LF, LF or a lone CR, and every line, the last
// included, has its end; every entry has its seven lines, each one that an add or an update
// writes there (a flag "True" or "False", a name and a target that are not blank and hold no
// control character, "DISK" or "TAPE", and the choice texts). Only exactly "True" checks an
// entry; empty lines at the end of the file are no entry. A missing file is created empty
// (never truncating one that appeared meanwhile) and reads as an empty list. Any other failure
// (no permission, bytes in neither encoding, what is no regular file, a list that is not whole:
// EBADMSG, with the line and what is wrong with it in `damage`) is returned, so the caller can
// keep the file before anything replaces it.
Result<DatabaseList> ReadDatabaseList(const std::string& path, std::string* damage = nullptr);

// Moves a list file that could not be read out of the way: to "hxopt.hxo.bak", or the first
// free "hxopt.hxo.bak-2", "-3", ... beside it, never over an earlier one. Gives its new path;
// ENOENT when nothing is there.
Result<std::string> SetAsideDatabaseList(const std::string& path);

// Replaces the file whole and atomically: a failure leaves the old file as it was. An empty
// list writes an empty file.
Status WriteDatabaseList(const std::string& path, const DatabaseList& entries);

}  // namespace hx::sqltool
