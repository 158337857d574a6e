#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/OpenFile.h"
#include "platform/Result.h"

// Small files read and written whole, for stores that must never be seen half written.
namespace hx::platform {

// The whole content of the regular file `path` (a symlink is followed), opened without waiting
// and refused as OpenRegularFile refuses what is not a regular file; EFBIG when it holds more
// than `limit` bytes.
Result<std::string> ReadWholeFile(const std::string& path, std::size_t limit = kOwnFileLimit);

// Up to `size` bytes from the start of the regular file `path`, which is not opened through a
// symlink (ELOOP); anything else is refused as OpenRegularFile refuses it. Gives how many
// came; fewer than `size` only at the end of the file.
Result<std::size_t> ReadFileStart(const std::string& path, char* buffer, std::size_t size);

// Writes `bytes` to `temp` afresh (mode 0600, never through a symlink; one a killed writer
// left is removed first), syncs it to the disk and renames it over `path`. On failure `temp`
// is removed and `path` is as it was.
Status ReplaceFileSynced(const std::string& path, const std::string& temp, std::string_view bytes);

// Writes `bytes` to a new private file (0600) beside `path`, syncs it and links it in as
// `path`, so that no reader ever sees part of it. When something is at `path` already, that
// stays and the call succeeds.
Status LinkNewFile(const std::string& path, std::string_view bytes);

}  // namespace hx::platform
