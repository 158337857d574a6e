#pragma once

#include <cstdint>
#include <string>

#include "platform/Result.h"

// The attribute word of the backup format, carried over to Linux:
//   read-only  = the owner write bit is missing (setting it clears every write bit),
//   hidden     = the name begins with "." or our stored flag,
//   system     = our stored flag (user xattr "user.hx2000.attrib"),
//   directory  = a folder,
//   archive    = set unless "user.hx2000.archived" holds the file's current (mtime, size) stamp,
//   compressed = FS_COMPR_FL.
namespace hx::platform {

inline constexpr std::uint32_t kAttrReadOnly = 1;
inline constexpr std::uint32_t kAttrHidden = 2;
inline constexpr std::uint32_t kAttrSystem = 4;
inline constexpr std::uint32_t kAttrDirectory = 16;
inline constexpr std::uint32_t kAttrArchive = 32;
inline constexpr std::uint32_t kAttrCompressed = 2048;
// What an unreadable path reports, like the system's invalid-attributes value.
inline constexpr std::uint32_t kAttrInvalid = 0xFFFFFFFFu;

std::uint32_t GetAttributes(const std::string& path);

// Applies read-only, hidden, system and archive from the word; directory and compressed bits
// are ignored here (compression has its own call). Folders never get read-only applied.
Status SetAttributes(const std::string& path, std::uint32_t word);
Status SetAttributesFd(int fd, const std::string& name, std::uint32_t word);

// "Giving the archive attribute alone": clears read-only, hidden and system, sets archive.
Status GiveArchiveOnly(const std::string& path);

// Compression flag; failures are reported but callers normally ignore them, as file systems
// without compression refuse the flag.
bool IsCompressed(const std::string& path);
Status SetCompressed(const std::string& path, bool on);

// False where user xattrs cannot be stored (archive then always reads as set).
bool UserAttributesSupported(const std::string& path);

}  // namespace hx::platform
