#pragma once

#include <string>

#include "common/pattern/Pattern.h"
#include "tests/support/TempDir.h"

namespace hx::test {

// Writes the file, making its folders first.
inline void Put(const std::string& path, const std::string& content) {
    MakeDirs(path.substr(0, path.rfind('/')));
    WriteFile(path, content);
}

inline common::DestinationRow Destination(const std::string& path) {
    common::DestinationRow row;
    row.path = path;
    return row;
}

}  // namespace hx::test
