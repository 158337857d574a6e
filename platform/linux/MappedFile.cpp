/*
 * Maps a regular file read-only and private into memory and owns the mapping. It unmaps when
 * destroyed or when a move overwrites it.
 */
#include "platform/MappedFile.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <utility>

namespace hx::platform {

Result<MappedFile> MappedFile::Map(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return Result<MappedFile>::Error(errno);
    // Pipes, devices and folders are refused with EINVAL before any mapping.
    if (!S_ISREG(st.st_mode)) return Result<MappedFile>::Error(EINVAL);
    // An empty file yields a default MappedFile without calling mmap, which refuses a zero length.
    if (st.st_size == 0) return MappedFile();
    const auto size = static_cast<std::size_t>(st.st_size);
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (data == MAP_FAILED) return Result<MappedFile>::Error(errno);
    return MappedFile(static_cast<const unsigned char*>(data), size);
}

MappedFile::~MappedFile() {
    if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
}

// The source is left empty so that its destructor unmaps nothing.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

}  // namespace hx::platform
