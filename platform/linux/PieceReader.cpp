/*
 * Reads a regular file in pieces, front to back, never past the size it had when opened. Open
 * records that size with fstat, and each Read fills its whole piece, retrying after signals, then
 * lowers the count left by what it got.
 */
#include "platform/PieceReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/OpenFile.h"

namespace hx::platform {

Result<PieceReader> PieceReader::Open(const std::string& path) {
    const Result<int> fd = OpenRegularFile(path, O_RDONLY);
    if (!fd) return fd.status();
    struct stat st {};
    if (::fstat(*fd, &st) != 0) {
        // errno is taken before close, which may overwrite it.
        const int error = errno;
        ::close(*fd);
        return Result<PieceReader>::Error(error);
    }
    return PieceReader(*fd, static_cast<std::uint64_t>(st.st_size));
}

PieceReader& PieceReader::operator=(PieceReader&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        left_ = other.left_;
        other.fd_ = -1;
    }
    return *this;
}

void PieceReader::Close() {
    if (fd_ >= 0) ::close(fd_);  // only read: nothing can be lost
    fd_ = -1;
}

Result<std::string> PieceReader::Read(std::size_t size) {
    // The piece is clamped to what is left: with left_ 10 and size 64 the string holds 10 bytes,
    // and once left_ reaches 0 every call returns an empty string.
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(size, left_)), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd_, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Result<std::string>::Error(errno);
        if (n == 0) return Result<std::string>::Error(ENODATA);  // cut short meanwhile
        got += static_cast<std::size_t>(n);
    }
    left_ -= got;
    return bytes;
}

}  // namespace hx::platform
