#pragma once

#include <string>

#include "tests/support/TempDir.h"

namespace hx::test {

// A file with the folders it needs.
inline void Put(const std::string& path, const std::string& content) {
    MakeDirs(path.substr(0, path.rfind('/')));
    WriteFile(path, content);
}

}  // namespace hx::test
