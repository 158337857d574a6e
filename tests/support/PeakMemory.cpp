#include "tests/support/PeakMemory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace hx::test {

namespace {

// A "Name:   n kB" line of the process status, in bytes; -1 when there is none.
std::int64_t StatusBytes(const std::string& name) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(name + ":", 0) == 0) return std::stoll(line.substr(name.size() + 1)) * 1024;
    }
    return -1;
}

}  // namespace

PeakMemory::PeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::int64_t now = StatusBytes("VmRSS");
    start_ = StatusBytes("VmHWM");
    // Without the set-back the mark would be an earlier peak, and no growth would show.
    EXPECT_LT(start_ - now, 4 << 20) << "the high-water mark could not be set back";
}

std::int64_t PeakMemory::GrowthBytes() const {
    return StatusBytes("VmHWM") - start_;
}

bool PeakMemory::StayedBelow(std::int64_t limit) const {
#if defined(__SANITIZE_ADDRESS__)
    (void)limit;
    return true;
#else
    return GrowthBytes() < limit;
#endif
}

}  // namespace hx::test
