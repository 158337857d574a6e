#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The version dialog's memory lines. Kept here until the shared memory call and text of the
// main program are available to both programs.
namespace hx::sqltool {

struct MemoryStatus {
    std::uint64_t totalBytes = 0;
    std::uint64_t availableBytes = 0;
};

// Bytes in kilobytes, rounded to the nearest whole number with a half to the even number,
// written "#,##0 KB" with "," whatever the locale: 536870912 gives "524,288 KB".
std::string KilobyteText(std::uint64_t bytes);

// The total from sysinfo(2), the available memory from the kernel's "MemAvailable" estimate
// (free memory alone leaves out the cache the kernel can give back). 0 where unreadable.
MemoryStatus ReadMemoryStatus();

// "MemAvailable" of a /proc/meminfo text, in bytes.
std::optional<std::uint64_t> ParseMemAvailable(std::string_view meminfo);

}  // namespace hx::sqltool
