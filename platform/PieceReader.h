#pragma once

#include <cstdint>
#include <string>

#include "platform/Result.h"

namespace hx::platform {

// A regular file read from its start in pieces, so that a file of any size costs no more memory
// than one piece. It is opened as the programs' own files are (OpenRegularFile: a symlink
// followed, never waiting on a FIFO) but not held to their size bound, and it is read as long as
// it was when opened: a writer that keeps appending cannot make the reading endless.
class PieceReader {
public:
    [[nodiscard]] static Result<PieceReader> Open(const std::string& path);
    PieceReader(PieceReader&& other) noexcept : fd_(other.fd_), left_(other.left_) {
        other.fd_ = -1;
    }
    PieceReader& operator=(PieceReader&& other) noexcept;
    PieceReader(const PieceReader&) = delete;
    PieceReader& operator=(const PieceReader&) = delete;
    ~PieceReader() { Close(); }

    // The next `size` bytes, fewer only where the file ends; empty once all of it has been read.
    // A file that ends before the length it had when opened fails with ENODATA.
    [[nodiscard]] Result<std::string> Read(std::size_t size);

private:
    PieceReader(int fd, std::uint64_t size) : fd_(fd), left_(size) {}
    void Close();

    int fd_ = -1;
    std::uint64_t left_ = 0;  // bytes not read yet
};

}  // namespace hx::platform
