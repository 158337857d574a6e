/*
 * Reads the machine's total and available memory and writes byte counts as kilobyte text for the
 * version dialog.
 */
#include "sqltool/MemoryText.h"

#include <sys/sysinfo.h>

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/listtext/ReportTexts.h"

namespace hx::sqltool {

std::string KilobyteText(std::uint64_t bytes) {
    std::uint64_t kilobytes = bytes / 1024;
    const std::uint64_t rest = bytes % 1024;
    // A half rounds to even. 1536 bytes is 1 KB rest 512 with 1 odd, giving 2 KB; 2560 is 2 KB
    // rest 512 and stays 2 KB.
    if (rest > 512 || (rest == 512 && kilobytes % 2 == 1)) ++kilobytes;
    return engine::ThousandsText(kilobytes) + " KB";
}

std::optional<std::uint64_t> ParseMemAvailable(std::string_view meminfo) {
    constexpr std::string_view kName = "MemAvailable:";
    std::size_t at = meminfo.find(kName);
    // The name must start a line, so a longer name that merely ends in it does not match.
    if (at == std::string_view::npos || (at > 0 && meminfo[at - 1] != '\n')) return std::nullopt;
    at = meminfo.find_first_not_of(' ', at + kName.size());
    if (at == std::string_view::npos) return std::nullopt;
    std::uint64_t kilobytes = 0;
    auto [end, error] =
        std::from_chars(meminfo.data() + at, meminfo.data() + meminfo.size(), kilobytes);
    // The value must be followed by " kB"; a missing unit or a number too large for the type gives
    // no value.
    const std::string_view unit = meminfo.substr(end - meminfo.data()).substr(0, 3);
    if (error != std::errc() || unit != " kB") return std::nullopt;
    return kilobytes * 1024;
}

MemoryStatus ReadMemoryStatus() {
    MemoryStatus status;
    struct sysinfo info {};
    // The total is totalram in units of mem_unit bytes; when sysinfo fails it stays 0.
    if (sysinfo(&info) == 0) status.totalBytes = std::uint64_t(info.totalram) * info.mem_unit;
    std::ifstream file("/proc/meminfo");
    std::stringstream text;
    text << file.rdbuf();
    status.availableBytes = ParseMemAvailable(text.str()).value_or(0);
    return status;
}

}  // namespace hx::sqltool
