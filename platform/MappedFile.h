#pragma once

#include <cstddef>
#include <span>

#include "platform/Result.h"

namespace hx::platform {

// The whole of an open file, seen read-only in place: its bytes are paged in from the file as
// they are read, so looking at a large file holds no copy of it in the program's memory. The
// view stays valid while the object lives, also after the descriptor is closed.
class MappedFile {
public:
    // Maps what `fd` holds now. An empty file gives an empty view.
    static Result<MappedFile> Map(int fd);

    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const unsigned char> bytes() const { return {data_, size_}; }

private:
    MappedFile(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace hx::platform
