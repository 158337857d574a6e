/*
 * A 64-bit Feistel block cipher runs on a schedule k_ of P words and S tables. Both start from
 * fixed tables and are mixed with the key by Init. LoadBlock and StoreBlock move blocks between
 * big-endian bytes and an internal form of two host-order words. The chained routines skip that
 * internal form and run cipher-block chaining straight on big-endian words, deciphering four
 * blocks side by side wherever four remain.
 */
#include "engine/cipher/BlowFish.h"

#include <cstring>

#include "engine/cipher/BlowFishTables.h"

namespace hx::engine {
namespace {

using Schedule = TBlowFish::Schedule;

// Forces inlining, so the written-out rounds sit inside the chained loops instead of costing a
// call per block.
#define HX_INLINE inline __attribute__((always_inline))

// Four bytes are read as one big-endian word; going through memcpy lets the bytes sit at any
// alignment.
HX_INLINE std::uint32_t LoadBe32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return __builtin_bswap32(v);
}

HX_INLINE void StoreBe32(std::uint8_t* p, std::uint32_t v) {
    v = __builtin_bswap32(v);
    std::memcpy(p, &v, 4);
}

// The round function uses the four bytes of x from the top down. The S[0] and S[1] entries are
// added, the S[2] entry is XORed in, and the S[3] entry is added, all modulo 2^32.
HX_INLINE std::uint32_t F(const Schedule& k, std::uint32_t x) {
    return ((k.S[0][x >> 24] + k.S[1][(x >> 16) & 0xFF]) ^ k.S[2][(x >> 8) & 0xFF]) +
           k.S[3][x & 0xFF];
}

// Sixteen rounds written out, the swaps folded into alternating roles of the two halves.
HX_INLINE void Encipher(const Schedule& k, std::uint32_t& left, std::uint32_t& right) {
    // P[0] is mixed into the left half before the first round. Each following line updates the
    // other half, so no swap is needed.
    std::uint32_t a = left ^ k.P[0], b = right;
    b ^= F(k, a) ^ k.P[1];
    a ^= F(k, b) ^ k.P[2];
    b ^= F(k, a) ^ k.P[3];
    a ^= F(k, b) ^ k.P[4];
    b ^= F(k, a) ^ k.P[5];
    a ^= F(k, b) ^ k.P[6];
    b ^= F(k, a) ^ k.P[7];
    a ^= F(k, b) ^ k.P[8];
    b ^= F(k, a) ^ k.P[9];
    a ^= F(k, b) ^ k.P[10];
    b ^= F(k, a) ^ k.P[11];
    a ^= F(k, b) ^ k.P[12];
    b ^= F(k, a) ^ k.P[13];
    a ^= F(k, b) ^ k.P[14];
    b ^= F(k, a) ^ k.P[15];
    a ^= F(k, b) ^ k.P[16];
    // After the sixteenth round the halves come out in swapped places, with P[17] folded into the
    // new left half.
    left = b ^ k.P[17];
    right = a;
}

HX_INLINE void Decipher(const Schedule& k, std::uint32_t& left, std::uint32_t& right) {
    // The same rounds run with the P words in reverse order, P[17] first and P[0] last, which
    // undoes Encipher.
    std::uint32_t a = left ^ k.P[17], b = right;
    b ^= F(k, a) ^ k.P[16];
    a ^= F(k, b) ^ k.P[15];
    b ^= F(k, a) ^ k.P[14];
    a ^= F(k, b) ^ k.P[13];
    b ^= F(k, a) ^ k.P[12];
    a ^= F(k, b) ^ k.P[11];
    b ^= F(k, a) ^ k.P[10];
    a ^= F(k, b) ^ k.P[9];
    b ^= F(k, a) ^ k.P[8];
    a ^= F(k, b) ^ k.P[7];
    b ^= F(k, a) ^ k.P[6];
    a ^= F(k, b) ^ k.P[5];
    b ^= F(k, a) ^ k.P[4];
    a ^= F(k, b) ^ k.P[3];
    b ^= F(k, a) ^ k.P[2];
    a ^= F(k, b) ^ k.P[1];
    left = b ^ k.P[0];
    right = a;
}

// Deciphering four independent blocks side by side lets their table look-ups overlap;
// one block alone waits on each round's look-ups before the next can start.
constexpr int kLanes = 4;

HX_INLINE void DecipherLanes(const Schedule& k, std::uint32_t (&a)[kLanes],
                             std::uint32_t (&b)[kLanes]) {
#pragma GCC unroll 4
    for (int j = 0; j < kLanes; ++j)
        a[j] ^= k.P[17];
#pragma GCC unroll 8
    // i runs 16, 14, ..., 2, and each pass does two rounds with P[i] and then P[i-1]. For example,
    // i = 16 uses P[16] and P[15], and i = 2 uses P[2] and P[1]: eight passes make sixteen rounds.
    for (int i = 16; i >= 2; i -= 2) {
#pragma GCC unroll 4
        for (int j = 0; j < kLanes; ++j)
            b[j] ^= F(k, a[j]) ^ k.P[i];
#pragma GCC unroll 4
        for (int j = 0; j < kLanes; ++j)
            a[j] ^= F(k, b[j]) ^ k.P[i - 1];
    }
#pragma GCC unroll 4
    // Final swap and P[0] mix, leaving the left half in a and the right half in b, as Decipher
    // leaves left and right.
    for (int j = 0; j < kLanes; ++j) {
        const std::uint32_t left = b[j] ^ k.P[0];
        b[j] = a[j];
        a[j] = left;
    }
}

}  // namespace

TBlowFish::TBlowFish() {
    std::memcpy(k_.P, kBlowFishInitP, sizeof k_.P);
    std::memcpy(k_.S, kBlowFishInitS, sizeof k_.S);
}

void TBlowFish::Init(const std::uint8_t* key, std::size_t length) {
    // The reset comes first, so a repeated Init keys from the fixed tables and not from the
    // previous key's schedule.
    std::memcpy(k_.P, kBlowFishInitP, sizeof k_.P);
    std::memcpy(k_.S, kBlowFishInitS, sizeof k_.S);
    // An empty key leaves the P words unmixed and reads no key byte; the schedule is still
    // regenerated below.
    if (length > 0) {
        std::size_t j = 0;
        for (std::uint32_t& p : k_.P) {
            std::uint32_t word = 0;
            for (int n = 0; n < 4; ++n) {
                // Key bytes are taken cyclically, four per P word in big-endian order. For
                // example, a five-byte key k0..k4 gives P[0] the bytes k0 k1 k2 k3 and P[1] the
                // bytes k4 k0 k1 k2.
                word = word << 8 | key[j];
                j = j + 1 == length ? 0 : j + 1;
            }
            p ^= word;
        }
    }
    // A block starting at zero is enciphered again and again with the schedule as it is being
    // replaced. Each output pair overwrites the next two P words, then every S entry, so each
    // entry depends on all entries before it.
    std::uint32_t left = 0, right = 0;
    for (int i = 0; i < 18; i += 2) {
        Encipher(k_, left, right);
        k_.P[i] = left;
        k_.P[i + 1] = right;
    }
    for (auto& box : k_.S) {
        for (int i = 0; i < 256; i += 2) {
            Encipher(k_, left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

// The internal form is the two words in host order.
void TBlowFish::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    std::uint32_t w[2];
    // The result is copied out only after enciphering, so in and out may be the same buffer.
    std::memcpy(w, in, 8);
    Encipher(k_, w[0], w[1]);
    std::memcpy(out, w, 8);
}

void TBlowFish::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    std::uint32_t w[2];
    std::memcpy(w, in, 8);
    Decipher(k_, w[0], w[1]);
    std::memcpy(out, w, 8);
}

void TBlowFish::StoreBlock(const std::uint8_t* from, std::uint8_t* to) const {
    std::uint32_t w[2];
    std::memcpy(w, from, 8);
    // Each host-order word is written big-endian, the reverse of LoadBlock. Bytes going through
    // EncryptBlockVia therefore match those of the chained routines.
    StoreBe32(to, w[0]);
    StoreBe32(to + 4, w[1]);
}

void TBlowFish::LoadBlock(const std::uint8_t* from, std::uint8_t* to) const {
    const std::uint32_t w[2] = {LoadBe32(from), LoadBe32(from + 4)};
    std::memcpy(to, w, 8);
}

void TBlowFish::EncryptChained(std::uint8_t* chain, const std::uint8_t* in, std::uint8_t* out,
                               std::size_t blocks) const {
    // The chain is held as two words across all blocks and written back once at the end, so it
    // ends as the last cipher block.
    std::uint32_t left = LoadBe32(chain), right = LoadBe32(chain + 4);
    for (; blocks > 0; --blocks, in += 8, out += 8) {
        // The plaintext is XORed with the previous cipher block and then enciphered; the result is
        // both the output and the next feedback.
        left ^= LoadBe32(in);
        right ^= LoadBe32(in + 4);
        Encipher(k_, left, right);
        StoreBe32(out, left);
        StoreBe32(out + 4, right);
    }
    StoreBe32(chain, left);
    StoreBe32(chain + 4, right);
}

void TBlowFish::DecryptChained(std::uint8_t* chain, const std::uint8_t* in, std::uint8_t* out,
                               std::size_t blocks) const {
    std::uint32_t prevLeft = LoadBe32(chain), prevRight = LoadBe32(chain + 4);
    // Whole groups of four blocks go through DecipherLanes. cl and cr keep each cipher block,
    // since writing out may overwrite in.
    for (; blocks >= kLanes; blocks -= kLanes, in += 8 * kLanes, out += 8 * kLanes) {
        std::uint32_t a[kLanes], b[kLanes], cl[kLanes], cr[kLanes];
        for (int j = 0; j < kLanes; ++j) {
            a[j] = cl[j] = LoadBe32(in + 8 * j);
            b[j] = cr[j] = LoadBe32(in + 8 * j + 4);
        }
        DecipherLanes(k_, a, b);
        // Lane 0's plaintext is XORed with the incoming chain, and lane j's with the cipher block
        // of lane j-1.
        for (int j = 0; j < kLanes; ++j) {
            StoreBe32(out + 8 * j, a[j] ^ prevLeft);
            StoreBe32(out + 8 * j + 4, b[j] ^ prevRight);
            prevLeft = cl[j];
            prevRight = cr[j];
        }
    }
    // The zero to three blocks left over go one at a time. For example, ten blocks make two groups
    // of four, then two single blocks.
    for (; blocks > 0; --blocks, in += 8, out += 8) {
        const std::uint32_t cipherLeft = LoadBe32(in), cipherRight = LoadBe32(in + 4);
        std::uint32_t left = cipherLeft, right = cipherRight;
        Decipher(k_, left, right);
        StoreBe32(out, left ^ prevLeft);
        StoreBe32(out + 4, right ^ prevRight);
        prevLeft = cipherLeft;
        prevRight = cipherRight;
    }
    // The chain is left at the last cipher block read, ready for a following call.
    StoreBe32(chain, prevLeft);
    StoreBe32(chain + 4, prevRight);
}

}  // namespace hx::engine
