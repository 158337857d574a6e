#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"

// Carrying a file's metadata over to its copy, and the two small queries the copies use.
// Metadata steps never fail a copy: a file system that cannot keep a time or a flag still
// gets the data.
namespace hx::engine {

// Gives `dest` the modification time of `source` (the access time is left alone).
void CopyFileTimes(const std::string& source, const std::string& dest);

enum CompressionMode {
    kMirrorFileCompression = 1,    // switch the file's compression when it differs from source
    kForceFileCompression = 2,     // compress the file
    kMirrorFolderCompression = 3,  // as 1, for a folder
    kForceFolderCompression = 4,   // as 2, for a folder
};
void CopyCompression(const std::string& source, const std::string& dest, int mode);

// Size in bytes; 0 when nothing is found (and for folders).
std::uint64_t GetFileSize64(const std::string& path);

// what 1: the low 32 bits of the size; what 2: the attribute word, where nothing found or an
// unreadable word reads as archive (32); any other `what`: 0. A path that is not a file is
// taken as a folder and answers for the folder itself.
std::int32_t GetFileInfoValue(const std::string& path, int what);

}  // namespace hx::engine
