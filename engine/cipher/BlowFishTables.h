#pragma once

#include <cstdint>

namespace hx::engine {

// The standard initial P-array and S-boxes of Blowfish.
extern const std::uint32_t kBlowFishInitP[18];
extern const std::uint32_t kBlowFishInitS[4][256];

}  // namespace hx::engine
