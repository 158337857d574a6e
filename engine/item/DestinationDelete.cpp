/*
 * Deletes one destination file according to what the entry itself is. A symlink is unlinked
 * without being followed, a folder gets EISDIR, and a file goes only while its owner write bit is
 * set, checked after any attribute reset.
 */
#include "engine/item/DestinationDelete.h"

#include <cerrno>

#include "platform/Attributes.h"
#include "platform/FileEntries.h"
#include "platform/FileInfo.h"

namespace hx::engine {

bool IsSymlink(const std::string& path) {
    const Result<platform::FileInfo> entry = platform::StatEntry(path);
    return entry && entry->isSymlink;
}

Status DeleteDestinationFile(const std::string& path, bool ignoreAttributes) {
    Result<platform::FileInfo> entry = platform::StatEntry(path);
    if (!entry) return entry.status();
    if (entry->isSymlink) return platform::RemoveFile(path);
    if (entry->kind == platform::FileKind::Directory) return Status::Error(EISDIR);
    if (ignoreAttributes) {
        (void)platform::GiveArchiveOnly(path);
        // Stated again because the reset can change the mode that the read-only test below reads.
        entry = platform::StatEntry(path);
        if (!entry) return entry.status();
    }
    // Read-only is the missing owner write bit; the system this emulates never deletes such
    // a file, whoever asks.
    constexpr std::uint32_t kOwnerWrite = 0200;
    if (!(entry->mode & kOwnerWrite)) return Status::Error(EACCES);
    return platform::RemoveFile(path);
}

}  // namespace hx::engine
