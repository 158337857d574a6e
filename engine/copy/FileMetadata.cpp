/*
 * Carries the modification time and compression from a source to its copy, and answers size and
 * attribute queries, each by a fresh stat of the path; failures are swallowed and read as nothing
 * found.
 */
#include "engine/copy/FileMetadata.h"

#include "platform/Attributes.h"
#include "platform/FileInfo.h"
#include "platform/FileTimes.h"

namespace hx::engine {

void CopyFileTimes(const std::string& source, const std::string& dest) {
    auto info = platform::StatPath(source);
    if (!info) return;
    (void)platform::SetModificationTime(dest, info->mtime);
}

void CopyCompression(const std::string& source, const std::string& dest, int mode) {
    // Modes 2 and 4 compress without comparing. Modes 1 and 3 flip the copy only when it exists
    // and its state differs from the source. Any other mode does nothing.
    if (mode == kForceFileCompression || mode == kForceFolderCompression) {
        (void)platform::SetCompressed(dest, true);
        return;
    }
    if (mode != kMirrorFileCompression && mode != kMirrorFolderCompression) return;
    if (!platform::StatPath(dest)) return;
    // An unreadable source counts as compressed, as its all-ones attribute word has the bit.
    bool sourceCompressed = !platform::StatPath(source) || platform::IsCompressed(source);
    bool destCompressed = platform::IsCompressed(dest);
    if (sourceCompressed != destCompressed) (void)platform::SetCompressed(dest, !destCompressed);
}

std::uint64_t GetFileSize64(const std::string& path) {
    auto info = platform::StatPath(path);
    if (!info || info->kind != platform::FileKind::Regular) return 0;
    return info->size;
}

std::int32_t GetFileInfoValue(const std::string& path, int what) {
    auto info = platform::StatPath(path);
    bool found = info && info->kind != platform::FileKind::Other;
    // Other kinds count as missing. A missing path with what 2 gives 32, and otherwise 0. What 1
    // keeps only the low 32 bits, so 5368709120 bytes gives 1073741824. A word of 0 or with its
    // top bit set also reads as 32.
    if (!found) return what == 2 ? 32 : 0;
    if (what == 1) {
        return info->kind == platform::FileKind::Regular
                   ? static_cast<std::int32_t>(static_cast<std::uint32_t>(info->size))
                   : 0;
    }
    if (what == 2) {
        auto word = static_cast<std::int32_t>(platform::GetAttributes(path));
        return word <= 0 ? 32 : word;
    }
    return 0;
}

}  // namespace hx::engine
