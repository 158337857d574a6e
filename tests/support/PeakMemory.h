#pragma once

#include <cstdint>

namespace hx::test {

// How far the test program's resident memory rose at its highest since the object was made:
// the kernel's high-water mark is set back to the present size at the start.
class PeakMemory {
public:
    PeakMemory();
    std::int64_t GrowthBytes() const;

private:
    std::int64_t start_ = 0;
};

}  // namespace hx::test
