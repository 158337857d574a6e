#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace hx::tools {

// The raw 32 bytes of an Ed25519 public key.
using UpdateKey = std::array<unsigned char, 32>;

// The key the maker signs its updaters with. Only its public half is in the program, so
// nobody who can change the download on its way can make a signature it accepts.
const UpdateKey& MakerUpdateKey();

// True when `signature` (the 64 raw bytes of a detached Ed25519 signature) is `key`'s
// signature of exactly `data`.
bool SignatureMatches(const UpdateKey& key, std::span<const unsigned char> data,
                      std::span<const unsigned char> signature);

}  // namespace hx::tools
