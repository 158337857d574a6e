/*
 * Rebuilds full paths from a folder's "/"-terminated pair plus a name read from the name store at
 * an entry's offset.
 */
#include "engine/update/UpdateList.h"

#include <cstring>
#include <stdexcept>

namespace hx::engine {

std::string UpdateList::SourcePath(std::size_t i) const {
    const Entry& entry = entries_[i];
    const Folder& folder = folders_[entry.folder];
    // A zero source length marks a folder pair, whose paths are the folder's own.
    if (entry.sourceLength == 0) return folder.source;
    std::string path;
    const std::string_view name = Name(entry.sourceOffset, entry.sourceLength);
    path.reserve(folder.source.size() + name.size());
    path.append(folder.source).append(name);
    return path;
}

std::string UpdateList::DestPath(std::size_t i) const {
    const Entry& entry = entries_[i];
    const Folder& folder = folders_[entry.folder];
    if (entry.sourceLength == 0) return folder.dest;
    std::string path;
    // The top bit of destLength is the kDestMissing flag, not length, so it is masked off here.
    const std::string_view name = Name(entry.destOffset, entry.destLength & ~kDestMissing);
    path.reserve(folder.dest.size() + name.size());
    path.append(folder.dest).append(name);
    return path;
}

UpdateList::FolderId UpdateList::AddFolder(std::string source, std::string dest) {
    folders_.push_back(Folder{std::move(source), std::move(dest)});
    return static_cast<FolderId>(folders_.size() - 1);
}

UpdateList::FolderId UpdateList::AddFolderPair(std::string source, std::string dest) {
    const FolderId id = AddFolder(std::move(source), std::move(dest));
    // Zero lengths mark the entry as a folder pair.
    entries_.push_back(Entry{id, 0, 0, 0, 0});
    return id;
}

std::uint32_t UpdateList::StoreName(std::string_view name) {
    // A name never straddles two blocks; the rest of a block too small for it stays unused.
    if (nameBlocks_.empty() || kNameBlock - blockUsed_ < name.size()) {
        // Offsets are 32-bit: 4 GiB of names is some hundred million files, far beyond what
        // a run's 32-bit file counters can follow anyway.
        if (nameBlocks_.size() >= UINT32_MAX / kNameBlock) {
            throw std::length_error("update list too long");
        }
        // Left uninitialised; Name reads only bytes that memcpy has written.
        nameBlocks_.push_back(std::make_unique_for_overwrite<char[]>(kNameBlock));
        blockUsed_ = 0;
    }
    // A global offset: in the second block with 100 bytes used it is 65536 + 100 = 65636, which
    // Name splits back into block 1, position 100.
    const auto offset =
        static_cast<std::uint32_t>((nameBlocks_.size() - 1) * kNameBlock + blockUsed_);
    std::memcpy(nameBlocks_.back().get() + blockUsed_, name.data(), name.size());
    blockUsed_ += static_cast<std::uint32_t>(name.size());
    return offset;
}

void UpdateList::AddFile(FolderId folder, std::string_view sourceName, std::string_view destName,
                         bool destMissing) {
    // The 32767-byte limit leaves the top bit of each 16-bit length free for the kDestMissing
    // flag.
    if (sourceName.empty() || sourceName.size() > kMaxName || destName.size() > kMaxName) {
        throw std::invalid_argument("not a file name");
    }
    const std::uint32_t sourceOffset = StoreName(sourceName);
    // A destination name equal to the source name is stored once and shares its offset.
    const std::uint32_t destOffset = destName == sourceName ? sourceOffset : StoreName(destName);
    const auto destLength = static_cast<std::uint16_t>(destName.size());
    entries_.push_back(
        Entry{folder, sourceOffset, destOffset, static_cast<std::uint16_t>(sourceName.size()),
              static_cast<std::uint16_t>(destMissing ? destLength | kDestMissing : destLength)});
}

}  // namespace hx::engine
