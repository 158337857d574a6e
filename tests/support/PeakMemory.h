#pragma once

#include <cstdint>

namespace hx::test {

// What a reader bounded to a few MB may add to the test program, with room for a busy machine's
// buffers: the faults it shows grow by hundreds of MB within a second.
inline constexpr std::int64_t kBoundedGrowth = std::int64_t{64} << 20;

// How far the test program's resident memory rose at its highest since the object was made:
// the kernel's high-water mark is set back to the present size at the start.
class PeakMemory {
public:
    PeakMemory();
    std::int64_t GrowthBytes() const;
    // Whether the growth stayed below `limit`. Always true under AddressSanitizer, whose
    // quarantine keeps freed memory resident, so the figure there says nothing of what the
    // program holds; the plain build checks the bound.
    bool StayedBelow(std::int64_t limit) const;

private:
    std::int64_t start_ = 0;
};

}  // namespace hx::test
