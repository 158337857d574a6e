/*
 * Gives tool tests Destination, which builds a destination row with only its path set.
 */
#pragma once

#include <string>

#include "common/pattern/Pattern.h"
#include "tests/support/TempDir.h"
#include "tests/tools/PutFile.h"

namespace hx::test {

inline common::DestinationRow Destination(const std::string& path) {
    common::DestinationRow row;
    row.path = path;
    return row;
}

}  // namespace hx::test
