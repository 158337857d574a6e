#pragma once

#include <QFile>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Result.h"

namespace hx::uishared {

// A file the programs keep for themselves (a history, a log), open for appending as a QFile:
// only a regular file (links followed), made with `mode` (less the umask) when missing. What
// else holds the name is refused (EISDIR, EINVAL) without being written to or waited on.
Result<std::unique_ptr<QFile>> OpenAppendFile(const std::string& path, std::uint32_t mode);

}  // namespace hx::uishared
