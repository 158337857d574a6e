#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Result.h"

namespace hx::platform {

// The machine's physical memory in bytes: all of it, and what programs can still get without
// swapping (the kernel's estimate, page cache it can drop included).
struct MemoryStatus {
    std::uint64_t totalBytes = 0;
    std::uint64_t availableBytes = 0;
};

// Reads the kernel's memory report; an error when it cannot be read or lacks either figure.
Result<MemoryStatus> SystemMemory();

// The figures of a text in the kernel's "MemTotal:  16318412 kB" form; EINVAL without both
// MemTotal and MemAvailable.
Result<MemoryStatus> ParseMemoryReport(std::string_view text);

}  // namespace hx::platform
