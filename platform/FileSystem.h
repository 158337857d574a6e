#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/FileInfo.h"
#include "platform/Result.h"

// The file operations a copy goes through. Copies reach the disk only through this interface,
// so tests can make a read, a write or the final rename fail at a chosen moment.
namespace hx::platform {

class ReadableFile {
public:
    virtual ~ReadableFile() = default;
    virtual int Fd() const = 0;
    // Facts of the opened file (not of whatever the path names later).
    virtual Result<FileInfo> Info() = 0;
    // Up to `size` bytes; 0 at the end of the file.
    virtual Result<std::size_t> Read(char* buffer, std::size_t size) = 0;
};

// A new file written beside its target under a temporary name. Only Commit puts it in place;
// until then the target keeps its old content, whatever happens to this process.
class ReplacementFile {
public:
    virtual ~ReplacementFile() = default;  // discards the temporary file unless committed
    virtual int Fd() const = 0;
    virtual const std::string& TempPath() const = 0;
    virtual Result<std::size_t> Write(const char* data, std::size_t size) = 0;
    // Moves up to `size` bytes from `source` without passing them through user space where
    // the kernel can; 0 at the end of the source.
    virtual Result<std::size_t> CopyFrom(ReadableFile& source, std::size_t size) = 0;
    // Flushes, closes and renames over the target.
    virtual Status Commit() = 0;
    virtual void Discard() = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual Result<std::unique_ptr<ReadableFile>> OpenRead(const std::string& path) = 0;
    // EACCES when the target is a read-only file: the backup format treats read-only files
    // as not replaceable, and root must not bypass that.
    virtual Result<std::unique_ptr<ReplacementFile>> CreateReplacement(
        const std::string& target) = 0;
};

// The process-wide real file system.
FileSystem& RealFileSystem();

}  // namespace hx::platform
