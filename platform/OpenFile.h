#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Result.h"

// Calls on a file the caller holds open by its descriptor: a temporary copy, a download, a log.
namespace hx::platform {

// A new file named by `pathTemplate` with its last six "X" replaced (the template gets the
// name), mode 0600, open for reading and writing, close-on-exec.
Result<int> CreateTempFile(std::string& pathTemplate);

// Opens `path` for appending, created with `mode` (less the umask) when missing.
Result<int> OpenForAppend(const std::string& path, std::uint32_t mode);

// Closes `fd`; a delayed write error shows here.
Status CloseFd(int fd);

// Gives the open file the permission bits `mode`.
Status SetModeFd(int fd, std::uint32_t mode);

// Writes all of `bytes` at the current position, going on after an interrupted or short
// write. ENOSPC when the system stores nothing and says nothing; on failure an unknown part
// may have been written.
Status WriteAllFd(int fd, std::string_view bytes);

// Writes all of `bytes` at the end of the file. A write cut short is cut back to where it
// began, so no torn piece stays behind.
Status AppendWholeFd(int fd, std::string_view bytes);

// Everything from the current position to the end; the position ends there.
Result<std::string> ReadRestFd(int fd);

// Everything in the file from its start; the position is left where it was.
Result<std::string> ReadAllFd(int fd);

// The current position.
Result<std::int64_t> PositionFd(int fd);

}  // namespace hx::platform
