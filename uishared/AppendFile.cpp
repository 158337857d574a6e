/*
 * Opens the file through the platform helper, then hands its descriptor to a QFile that owns and
 * closes it.
 */
#include "uishared/AppendFile.h"

#include "platform/OpenFile.h"

namespace hx::uishared {

Result<std::unique_ptr<QFile>> OpenAppendFile(const std::string& path, std::uint32_t mode) {
    const Result<int> fd = platform::OpenForAppend(path, mode);
    if (!fd) return fd.status();
    auto file = std::make_unique<QFile>();
    if (!file->open(*fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        (void)platform::CloseFd(*fd);
        return Result<std::unique_ptr<QFile>>::Error(EBADF);
    }
    return file;
}

}  // namespace hx::uishared
