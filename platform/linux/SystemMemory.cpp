/*
 * Reads the kernel's memory report and picks out the MemTotal and MemAvailable figures, converting
 * them from kilobytes to bytes. ParseMemoryReport takes any report text, and SystemMemory feeds it
 * the live one. If either figure is missing or unreadable the result is EINVAL.
 */
#include "platform/SystemMemory.h"

#include <cerrno>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

namespace hx::platform {

namespace {

// The number after "<name>:" on its own line, in bytes (the report gives kB).
std::optional<std::uint64_t> Figure(std::string_view text, std::string_view name) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // The name must be followed directly by a colon, so "MemTotal" does not match a line that
        // starts "MemTotalX:".
        if (line.size() <= name.size() || line.substr(0, name.size()) != name ||
            line[name.size()] != ':') {
            continue;
        }
        std::string_view rest = line.substr(name.size() + 1);
        std::size_t digits = rest.find_first_not_of(' ');
        if (digits == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(digits);
        std::uint64_t kb = 0;
        auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), kb);
        if (ec != std::errc() || ptr == rest.data()) return std::nullopt;
        // Values above UINT64_MAX / 1024 are refused so that the multiplication cannot wrap;
        // "MemTotal:  16384 kB" gives 16777216 bytes, because from_chars stops at the blank before
        // "kB".
        if (kb > UINT64_MAX / 1024) return std::nullopt;
        return kb * 1024;
    }
    return std::nullopt;
}

}  // namespace

Result<MemoryStatus> ParseMemoryReport(std::string_view text) {
    auto total = Figure(text, "MemTotal");
    auto available = Figure(text, "MemAvailable");
    if (!total || !available) return Result<MemoryStatus>::Error(EINVAL);
    return MemoryStatus{*total, *available};
}

Result<MemoryStatus> SystemMemory() {
    std::ifstream in("/proc/meminfo");
    // If the stream failed without setting errno, the error is still nonzero.
    if (!in) return Result<MemoryStatus>::Error(errno ? errno : ENOENT);
    std::ostringstream text;
    text << in.rdbuf();
    return ParseMemoryReport(text.str());
}

}  // namespace hx::platform
