#pragma once

#include <QString>
#include <cstdint>

namespace hx::uishared {

// The memory lines of both programs' version dialogs, "#,##0 KB" in any locale:
// "物理メモリ　524,288 KB" and "利用可能　　…".
QString PhysicalMemoryLine(std::uint64_t totalBytes);
QString AvailableMemoryLine(std::uint64_t availableBytes);

}  // namespace hx::uishared
