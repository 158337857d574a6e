#pragma once

#include <cstddef>
#include <ctime>
#include <memory>
#include <string>

#include "platform/Attributes.h"
#include "platform/FileInfo.h"
#include "platform/Result.h"

// The file operations a copy goes through. Copies reach the disk only through this interface,
// so tests can make a read, a write or the final rename fail at a chosen moment.
namespace hx::platform {

class ReadableFile {
public:
    virtual ~ReadableFile() = default;
    virtual int Fd() const = 0;
    // Facts of the opened file (not of whatever the path names later), as it was opened.
    virtual Result<FileInfo> Info() = 0;
    // Facts of the opened file as they are now: writes through any name move its size and times.
    virtual Result<FileInfo> InfoNow() { return StatOpen(Fd()); }
    // Up to `size` bytes; 0 at the end of the file.
    virtual Result<std::size_t> Read(char* buffer, std::size_t size) = 0;
    // The attribute word of the opened file, its status as Info gives it; `name` names the
    // file, for the leading-dot rule.
    virtual std::uint32_t Attributes(const std::string& name) {
        return GetAttributesFd(Fd(), name);
    }
};

// A new file written beside its target under a temporary name. Only Commit puts it in place;
// until then the target keeps its old content, whatever happens to this process.
class ReplacementFile {
public:
    virtual ~ReplacementFile() = default;  // discards the temporary file unless committed
    // The temporary file, open for reading and writing, created with mode 0600: the caller
    // gives it its final mode, times and attributes here before Commit. -1 after Commit or
    // Discard.
    virtual int Fd() const = 0;
    virtual const std::string& TempPath() const = 0;
    // Writes all `size` bytes or fails (ENOSPC also when the system stores nothing and says
    // nothing); on failure an unknown part may have been written.
    virtual Result<std::size_t> Write(const char* data, std::size_t size) = 0;
    // Moves up to `size` bytes from `source` without passing them through user space where
    // the kernel can; 0 at the end of the source.
    virtual Result<std::size_t> CopyFrom(ReadableFile& source, std::size_t size) = 0;
    // Closes (a delayed write error fails the commit) and renames over the target. No fsync
    // per file (see FlushFileSystem). On failure the temporary file is removed and the
    // target keeps its old content. EBADF after Commit or Discard.
    virtual Status Commit() = 0;
    // Closes and removes the temporary file; does nothing after Commit or a first Discard.
    virtual void Discard() = 0;
    // Whether the file carries the compression flag from its making (folders pass it on).
    virtual bool StartsCompressed() { return IsCompressedFd(Fd()); }
};

// While it lives, a file system's cached writes go to its disk in the background. Ending it
// waits only for a write-back already under way.
class BackgroundWriteBack {
public:
    virtual ~BackgroundWriteBack() = default;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // A regular file (or a symlink to one). A folder is refused with EISDIR and anything else
    // that is not a regular file (FIFO, socket, device) with EINVAL, without being opened, so
    // the call never blocks.
    virtual Result<std::unique_ptr<ReadableFile>> OpenRead(const std::string& path) = 0;
    // EACCES when the target is a read-only file: the backup format treats read-only files
    // as not replaceable, and root must not bypass that. A symlink at the target is replaced
    // itself, never written through. EISDIR when the target is a folder,
    // ENOENT when its folder is missing. With a `root`, the target's folder is reached from
    // it without following any symlink (see BeneathFolder: ELOOP, EXDEV). The temporary file
    // has no name where the file system allows it, so a crash leaves nothing behind; it is
    // named ".hx2000-XXXXXX.tmp" in the target's folder only elsewhere, and for the moment of
    // its rename over an existing target (a new target gets its name in one link).
    // `expectAbsent`: the caller saw nothing under the target's name, so the name is not looked
    // at now; should it be taken by the commit, the checks above are made then.
    virtual Result<std::unique_ptr<ReplacementFile>> CreateReplacement(
        const std::string& target, const std::string& root = {}, bool expectAbsent = false) = 0;
    // While the result lives, what is written to the file system holding `path` goes to disk
    // during the run and not all in its final flush, which then finds little left: the disk
    // works while the copies go on. Nothing where there is nothing to start (a test double,
    // a path that cannot be opened).
    virtual std::unique_ptr<BackgroundWriteBack> StartWriteBack(const std::string& path) {
        (void)path;
        return nullptr;
    }
    // Makes the one folder `path` ("/"-terminated or not) with `mode` (less the umask) unless a
    // folder is there; its parent must exist. True when it was made. With a `root`, the parent
    // is reached from it without following any symlink (see BeneathFolder) and a symlink in the
    // folder's place is replaced by the folder (the link goes, what it led to stays); without
    // one, a symlink to a folder counts as the folder and anything else in its place gives
    // ENOTDIR.
    virtual Result<bool> MakeFolder(const std::string& root, const std::string& path,
                                    std::uint32_t mode);
    // Whether the folder `folder` tells names apart without regard to letter case (see
    // platform::IgnoresLetterCase): two copies whose names differ only in case are one there.
    virtual Result<bool> IgnoresLetterCase(const std::string& folder);
};

// The process-wide real file system.
FileSystem& RealFileSystem();

// While one lives on a thread, the real file system keeps on that thread the last source and
// destination folders it reached open, and reaches the next file of the same folder by that
// descriptor: walking a folder's full path again for every file was the costliest part of a
// small file's copy. For threads that copy within one run only: a folder renamed away while
// held stays the place its files come from or go to.
class CopyFolderReuse {
public:
    CopyFolderReuse();
    ~CopyFolderReuse();
    CopyFolderReuse(const CopyFolderReuse&) = delete;
    CopyFolderReuse& operator=(const CopyFolderReuse&) = delete;

private:
    bool owner_ = false;  // the outermost on its thread
};

// Removes from `folder` (reached beneath `root`, see BeneathFolder) the temporary files a
// killed run may have left there: regular files named exactly ".hx2000-XXXXXX.tmp", six
// letters or digits, last changed (ctime, which no one can set back) before `olderThan`, so a
// file another process is writing now stays. Gives how many went. Only for a folder no copy
// of this process is writing into at the time.
int RemoveStaleTemporaryFiles(const std::string& folder, const std::string& root,
                              const timespec& olderThan);

// Writes everything cached for the file system that holds `path` to its disk (syncfs). Commit
// does not sync each file, so a run calls this once at its end (a backup of 100,000 files
// would crawl with a sync per file).
Status FlushFileSystem(const std::string& path);

}  // namespace hx::platform
