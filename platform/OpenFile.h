#pragma once

#include <cerrno>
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

// The largest file of their own (settings store, pattern, list, key) the programs read whole:
// far above any such file a person makes, far below what would exhaust memory.
inline constexpr std::size_t kOwnFileLimit = std::size_t{64} << 20;

// What the programs refuse to use as a file of theirs or copy as one: 0 for a regular file,
// EISDIR for a folder, EINVAL for anything else (a FIFO, a socket, a device).
int RefusalForMode(std::uint32_t mode);

// Whether `error` is one RefusalForMode gives: what is at the name is no regular file.
inline bool IsNoRegularFile(int error) {
    return error == EISDIR || error == EINVAL;
}

// Opens `path` (a symlink is followed) with the open(2) `flags`, and `mode` for a file it
// creates, and gives the descriptor only when it is a regular file; else RefusalForMode's
// error. The open itself never waits: a FIFO at the name is refused at once, with a reader or
// without one. Close-on-exec.
Result<int> OpenRegularFile(const std::string& path, int flags, std::uint32_t mode = 0);

// Opens the regular file `path` for appending, created with `mode` (less the umask) when
// missing; anything else at the name is refused as OpenRegularFile refuses it.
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

// Everything from the current position to the end; the position ends there. EFBIG when that
// is more than `limit` bytes (nothing more than the limit is read).
Result<std::string> ReadRestFd(int fd, std::size_t limit);

// Everything in the file from its start; the position is left where it was.
Result<std::string> ReadAllFd(int fd);

// The current position.
Result<std::int64_t> PositionFd(int fd);

}  // namespace hx::platform
