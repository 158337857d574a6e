#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/Result.h"

// The attribute word of the backup format, carried over to Linux:
//   read-only  = the owner write bit is missing (setting it clears every write bit),
//   hidden     = the name begins with "." or our stored flag,
//   system     = our stored flag (user xattr "user.hx2000.attrib"),
//   directory  = a folder,
//   archive    = set unless "user.hx2000.archived" holds the file's current (mtime, size) stamp,
//   compressed = FS_COMPR_FL.
// Paths are followed when they are symlinks (a link to a file stands for that file). Where the
// file system cannot store user xattrs (ENOTSUP), archive always reads as set and the hidden
// and system flags are not kept. Attributes.cpp describes the stored forms.
namespace hx::platform {

inline constexpr std::uint32_t kAttrReadOnly = 1;
inline constexpr std::uint32_t kAttrHidden = 2;
inline constexpr std::uint32_t kAttrSystem = 4;
inline constexpr std::uint32_t kAttrDirectory = 16;
inline constexpr std::uint32_t kAttrArchive = 32;
inline constexpr std::uint32_t kAttrCompressed = 2048;
// What an unreadable path reports, like the system's invalid-attributes value.
inline constexpr std::uint32_t kAttrInvalid = 0xFFFFFFFFu;

// A leading "." hides a name, as on every Linux desktop ("." and ".." themselves excepted).
bool HasHiddenName(const std::string& path);

// One statx and at most two xattr reads. kAttrInvalid when nothing is there.
std::uint32_t GetAttributes(const std::string& path);
// The same for the file open as `fd` (-1: read `path` instead); `path` names it, for the
// leading-dot rule.
std::uint32_t GetAttributesFd(int fd, const std::string& path);

// The (mtime, size) of a file at a moment a caller confirmed, such as that of the bytes it has
// backed up.
struct ArchiveStamp {
    timespec mtime{};
    std::uint64_t size = 0;
};

// Applies read-only, hidden, system and archive from the word; directory and compressed bits
// are ignored here (compression has its own call). Folders never get read-only applied
// (clearing it gives a folder its owner write bit back). Hidden is stored only when the name
// does not begin with "." already. A word without archive writes the file's current
// (mtime, size) stamp, so set the modification time BEFORE this call: a later change of the
// mtime (or the size) makes archive read as set again. Every part is tried; the first
// failure is reported (ENOTSUP where a flag or the stamp cannot be stored). EINVAL for
// kAttrInvalid.
Status SetAttributes(const std::string& path, std::uint32_t word);
// The same on an open file (a temporary copy before it is renamed into place); `name` is the
// file's final name or path, for the leading-dot rule.
Status SetAttributesFd(int fd, const std::string& name, std::uint32_t word);
// The same, with a word without archive writing `asOf` as the stamp rather than the file's
// present (mtime, size): a file changed since that moment reads as archive set, so a backup
// never marks as archived what it did not copy.
Status SetAttributes(const std::string& path, std::uint32_t word, const ArchiveStamp& asOf);
Status SetAttributesFd(int fd, const std::string& name, std::uint32_t word,
                       const ArchiveStamp& asOf);

// "Giving the archive attribute alone": clears read-only (gives back the owner write bit,
// folders included), removes the stored hidden/system flags and the archive stamp. A name
// beginning with "." stays hidden.
Status GiveArchiveOnly(const std::string& path);
// The same for the entry `path` names itself: a symlink there is left as it is (ELOOP), so a
// link planted in a destination cannot lead the change to a file outside it.
Status GiveArchiveOnlyNoFollow(const std::string& path);

// SetAttributes and GiveArchiveOnly on the entry `name` of the folder open as `folderFd` (a
// BeneathFolder's): a symlink there is left as it is (ELOOP), and the folder is not looked up
// by its path again, so no link planted above the entry leads the change elsewhere.
Status SetAttributesAt(int folderFd, const std::string& name, std::uint32_t word);
Status GiveArchiveOnlyAt(int folderFd, const std::string& name);

// Compression flag; failures are reported but callers normally ignore them, as file systems
// without compression refuse the flag.
bool IsCompressed(const std::string& path);
bool IsCompressedFd(int fd);
Status SetCompressed(const std::string& path, bool on);

// False where user xattrs cannot be stored (archive then always reads as set).
bool UserAttributesSupported(const std::string& path);

}  // namespace hx::platform
