#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hx::engine {

// The two parallel lists of one item's update: for every pair i the source path and the
// destination path. A folder pair has both paths ending in "/"; a file pair plain paths.
//
// Paths are not stored whole. Each folder of the walk is kept once as its (source,
// destination) pair of "/"-terminated paths, and a file pair as a folder number and its name
// in a shared name store (the destination name only when it differs from the source name).
// A pair costs 16 bytes plus its name. Pairs and names are kept in blocks that never move,
// so the list grows without the copy (and the brief tripled footprint) of a growing array.
class UpdateList {
public:
    using FolderId = std::uint32_t;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    bool IsFolder(std::size_t i) const { return entries_[i].sourceLength == 0; }
    std::string SourcePath(std::size_t i) const;
    std::string DestPath(std::size_t i) const;

    // Registers a folder of the walk (both paths "/"-terminated) without listing it as a pair.
    FolderId AddFolder(std::string source, std::string dest);
    // Registers a folder and lists it as a pair.
    FolderId AddFolderPair(std::string source, std::string dest);
    // Lists the file `sourceName` of `folder`, copied under `destName`. Names are one path
    // component each (at most 255 bytes on Linux). `destMissing`: no copy existed when the
    // pair was listed, so the copy cannot be the source itself.
    void AddFile(FolderId folder, std::string_view sourceName, std::string_view destName,
                 bool destMissing = false);
    bool DestMissing(std::size_t i) const { return entries_[i].destLength & kDestMissing; }

    const std::string& FolderSource(FolderId folder) const { return folders_[folder].source; }
    const std::string& FolderDest(FolderId folder) const { return folders_[folder].dest; }

private:
    struct Folder {
        std::string source;
        std::string dest;
    };
    struct Entry {
        FolderId folder;
        std::uint32_t sourceOffset;
        std::uint32_t destOffset;
        std::uint16_t sourceLength;  // 0 for a folder pair
        std::uint16_t destLength;    // with kDestMissing
    };
    static constexpr std::uint16_t kDestMissing = 0x8000;
    static constexpr std::size_t kMaxName = kDestMissing - 1;

    static constexpr std::uint32_t kNameBlock = 64 * 1024;

    std::string_view Name(std::uint32_t offset, std::uint16_t length) const {
        return std::string_view(nameBlocks_[offset / kNameBlock].get() + offset % kNameBlock,
                                length);
    }
    std::uint32_t StoreName(std::string_view name);

    std::vector<Folder> folders_;
    std::deque<Entry> entries_;
    std::vector<std::unique_ptr<char[]>> nameBlocks_;
    std::uint32_t blockUsed_ = 0;  // bytes taken in the last block
};

}  // namespace hx::engine
