/*
 * Tests TCrypt_CBC_MODE over Blowfish. It checks how each PaddingMode fills and reads back a last
 * block, how EncryptedSize rounds, that every mode round-trips, and that DecryptFinal rejects
 * tails padding could not have made. It also checks that the multi-block run methods match
 * block-by-block encryption, including for a cipher that offers only the block slots. The Encrypt
 * and Decrypt helpers reset the chaining before each use, so one mode object can be used many
 * times.
 */
#include "engine/cipher/CbcMode.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/cipher/BlowFish.h"

namespace hx::engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Eight bytes, one Blowfish block, used as the IV for every mode here.
const Bytes kIv = {1, 2, 3, 4, 5, 6, 7, 8};

// Builds the mode from a fixed key text through CreateWithKey. Blowfish is used unless another
// cipher is passed in.
std::unique_ptr<TCrypt_CBC_MODE> Mode(PaddingMode padding,
                                      std::unique_ptr<TCipher_Main> cipher = nullptr) {
    if (!cipher) cipher = std::make_unique<TBlowFish>();
    return CreateWithKey<TCrypt_CBC_MODE>("a key text", std::move(cipher), padding, kIv);
}

// The values are i * 37 + 11 truncated to a byte, so the first bytes are 11, 48, 85.
Bytes PatternBytes(std::size_t n) {
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return bytes;
}

// The output buffer is sized by EncryptedSize and then cut to what EncryptFinal reports writing.
Bytes Encrypt(TCrypt_Main& mode, const Bytes& plain) {
    Bytes out(mode.EncryptedSize(plain.size()));
    mode.ResetEncrypt();
    out.resize(mode.EncryptFinal(plain.data(), out.data(), plain.size()));
    return out;
}

// Decrypts in place and shrinks the buffer to the count DecryptFinal returns, which drops any
// padding. An error is passed on with the same errno.
Result<Bytes> Decrypt(TCrypt_Main& mode, Bytes data) {
    mode.ResetDecrypt();
    auto n = mode.DecryptFinal(data.data(), data.data(), data.size());
    if (!n) return Result<Bytes>::Error(n.error());
    data.resize(*n);
    return data;
}

// Pad with `true` fills the block after `count` bytes and returns how many bytes it added. For
// example, Pkcs5 with 5 bytes adds three bytes of 3, and with 0 bytes adds a whole block of 8s.
// None adds nothing and leaves the 0xEE filler untouched.
TEST(CryptMode, PadsTheLastBlockByItsMode) {
    struct Case {
        PaddingMode mode;
        std::size_t count;
        Bytes block;
        std::size_t added;
    };
    const std::uint8_t A = 0x41;
    const Case cases[] = {
        {PaddingMode::Pkcs5, 0, {8, 8, 8, 8, 8, 8, 8, 8}, 8},
        {PaddingMode::Pkcs5, 5, {A, A, A, A, A, 3, 3, 3}, 3},
        {PaddingMode::Pkcs5, 7, {A, A, A, A, A, A, A, 1}, 1},
        {PaddingMode::OneAndZeros, 0, {0x80, 0, 0, 0, 0, 0, 0, 0}, 8},
        {PaddingMode::OneAndZeros, 7, {A, A, A, A, A, A, A, 0x80}, 1},
        {PaddingMode::Zeros, 2, {A, A, 0, 0, 0, 0, 0, 0}, 6},
        {PaddingMode::Spaces, 6, {A, A, A, A, A, A, 0x20, 0x20}, 2},
        {PaddingMode::None, 3, {A, A, A, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}, 0},
    };
    for (const auto& c : cases) {
        auto mode = Mode(c.mode);
        Bytes block(8, 0xEE);
        std::fill_n(block.begin(), c.count, A);
        auto added = mode->Pad(block.data(), c.count, true);
        ASSERT_TRUE(added.ok());
        EXPECT_EQ(*added, c.added) << int(c.mode) << "/" << c.count;
        EXPECT_EQ(block, c.block) << int(c.mode) << "/" << c.count;
    }
}

// Pad with `false` reads a full block and reports the padding length, or EBADMSG. A Pkcs5 value of
// 8 followed by only three 8s, a value of 200 and a value of 0 are all refused. Zeros and Spaces
// just count the trailing run, so {1,0,1,0,0,0,0,0} gives 5. OneAndZeros needs a 0x80 before the
// zeros.
TEST(CryptMode, FindsThePaddingOfALastBlockOrRefusesIt) {
    struct Case {
        PaddingMode mode;
        Bytes block;
        int found;  // -1: EBADMSG
    };
    const Case cases[] = {
        {PaddingMode::Pkcs5, {1, 1, 1, 1, 1, 3, 3, 3}, 3},
        {PaddingMode::Pkcs5, {1, 1, 1, 1, 1, 8, 8, 8}, -1},
        {PaddingMode::Pkcs5, {1, 1, 1, 1, 1, 1, 1, 200}, -1},
        {PaddingMode::Pkcs5, {1, 1, 1, 1, 1, 1, 1, 0}, -1},
        {PaddingMode::Pkcs5, {8, 8, 8, 8, 8, 8, 8, 8}, 8},
        {PaddingMode::OneAndZeros, {0x80, 0, 0, 0, 0, 0, 0, 0}, 8},
        {PaddingMode::OneAndZeros, {1, 1, 1, 1, 0x80, 0, 0, 0}, 4},
        {PaddingMode::OneAndZeros, {1, 1, 1, 1, 1, 1, 1, 0x80}, 1},
        {PaddingMode::OneAndZeros, {1, 1, 1, 1, 1, 1, 1, 0x41}, -1},
        {PaddingMode::OneAndZeros, {1, 1, 1, 0x41, 0, 0, 0, 0}, -1},
        {PaddingMode::OneAndZeros, {0, 0, 0, 0, 0, 0, 0, 0}, -1},
        {PaddingMode::Zeros, {1, 0, 1, 0, 0, 0, 0, 0}, 5},
        {PaddingMode::Zeros, {0, 0, 0, 0, 0, 0, 0, 0}, 8},
        {PaddingMode::Spaces, {1, 1, 1, 1, 1, 0x20, 0x20, 0x20}, 3},
        {PaddingMode::None, {1, 1, 1, 1, 1, 1, 1, 1}, 0},
    };
    for (const auto& c : cases) {
        auto mode = Mode(c.mode);
        Bytes block = c.block;
        auto found = mode->Pad(block.data(), 8, false);
        if (c.found < 0) {
            EXPECT_EQ(found.error(), EBADMSG) << int(c.mode);
        } else {
            ASSERT_TRUE(found.ok()) << int(c.mode);
            EXPECT_EQ(*found, std::size_t(c.found)) << int(c.mode);
        }
    }
}

// Pkcs5 always adds between 1 and 8 bytes, so 8 becomes 16 and 8192 becomes 8200, while None keeps
// the size unchanged. The 2^33 row shows sizes beyond 32 bits are not cut short.
TEST(CryptMode, EncryptedSizeAddsUpToAWholeBlockUnlessThereIsNoPadding) {
    auto pkcs5 = Mode(PaddingMode::Pkcs5);
    auto none = Mode(PaddingMode::None);
    const std::uint64_t sizes[][2] = {{0, 8},       {1, 8},       {7, 8},
                                      {8, 16},      {10, 16},     {8191, 8192},
                                      {8192, 8200}, {8193, 8200}, {1ull << 33, (1ull << 33) + 8}};
    for (const auto& s : sizes) {
        EXPECT_EQ(pkcs5->EncryptedSize(s[0]), s[1]) << s[0];
        EXPECT_EQ(none->EncryptedSize(s[0]), s[0]) << s[0];
    }
}

// Since Zeros and Spaces strip every trailing zero or space, the plain text must not end in such a
// byte. Otherwise the round trip would come back shorter than it went in.
TEST(CryptMode, EveryPaddingModeRoundTrips) {
    for (auto padding : {PaddingMode::Pkcs5, PaddingMode::OneAndZeros, PaddingMode::Zeros,
                         PaddingMode::Spaces, PaddingMode::None}) {
        for (std::size_t n : {0, 1, 7, 8, 9, 15, 16, 17, 100}) {
            auto mode = Mode(padding);
            const Bytes plain = PatternBytes(n);  // never ends in 0x00 or 0x20
            const Bytes cipher = Encrypt(*mode, plain);
            EXPECT_EQ(cipher.size(), mode->EncryptedSize(n));
            auto back = Decrypt(*mode, cipher);
            ASSERT_TRUE(back.ok()) << int(padding) << "/" << n;
            EXPECT_EQ(*back, plain) << int(padding) << "/" << n;
        }
    }
}

// Thirteen bytes are not a whole number of blocks, so they are refused before any padding is read.
TEST(CryptMode, DecryptFinalRefusesDataThatPaddingCannotHaveMade) {
    auto mode = Mode(PaddingMode::Pkcs5);
    EXPECT_EQ(Decrypt(*mode, Bytes(13, 1)).error(), EBADMSG) << "not whole blocks";

    // Blocks whose deciphered tail is chosen, made with no padding at all: `count` bytes of
    // `value`, the byte before them `value` + 1.
    auto endingIn = [&](std::size_t n, std::uint8_t value, std::size_t count) {
        Bytes plain = PatternBytes(n);
        std::fill(plain.end() - count, plain.end(), value);
        // The byte before the run is made to differ from `value`, so the run has exactly `count`
        // bytes. For n = 16, value 3, count 3, bytes 13 to 15 are 3 and byte 12 is 4. When count
        // equals n, there is no byte before the run.
        if (count < n) plain[n - count - 1] = static_cast<std::uint8_t>(value + 1);
        auto raw = Mode(PaddingMode::None);
        return Encrypt(*raw, plain);
    };
    struct Case {
        std::size_t n;
        std::uint8_t value;
        std::size_t count;
        int kept;  // -1: EBADMSG
    };
    // For example, {16,3,3,13} keeps 13 bytes. {16,3,2} is refused because a value of 3 needs
    // three bytes of 3. {16,9,9}, {16,16,16} and {400,255,1} are refused because the value exceeds
    // the block size of 8.
    const Case cases[] = {
        {8, 8, 8, 0},   {16, 8, 8, 8},  {16, 3, 3, 13},    {16, 1, 1, 15},
        {8, 0, 1, -1},  {8, 9, 8, -1},  {16, 9, 9, -1},    {16, 16, 16, -1},
        {16, 3, 2, -1}, {16, 8, 7, -1}, {400, 255, 1, -1},
    };
    for (const auto& c : cases) {
        auto back = Decrypt(*mode, endingIn(c.n, c.value, c.count));
        if (c.kept < 0) {
            EXPECT_EQ(back.error(), EBADMSG) << c.n << "/" << int(c.value) << "x" << c.count;
        } else {
            ASSERT_TRUE(back.ok()) << c.n << "/" << int(c.value) << "x" << c.count;
            EXPECT_EQ(back->size(), std::size_t(c.kept)) << c.n << "/" << int(c.value);
        }
    }
    // An empty input has no last block to read padding from, so it too is refused with EBADMSG.
    EXPECT_EQ(Decrypt(*mode, Bytes()).error(), EBADMSG) << "no data at all";
}

// Blowfish reached only through the block slots, so the modes use the framework's
// block-by-block chaining instead of the cipher's own.
class SlotsOnly : public TCipher_Main {
public:
    std::size_t BlockSize() const override { return inner_.BlockSize(); }
    void Init(const std::uint8_t* key, std::size_t n) override { inner_.Init(key, n); }
    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const override {
        inner_.EncryptBlock(in, out);
    }
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const override {
        inner_.DecryptBlock(in, out);
    }
    void StoreBlock(const std::uint8_t* from, std::uint8_t* to) const override {
        inner_.StoreBlock(from, to);
    }
    void LoadBlock(const std::uint8_t* from, std::uint8_t* to) const override {
        inner_.LoadBlock(from, to);
    }

private:
    // Every slot above forwards to this Blowfish instance.
    TBlowFish inner_;
};

// The same 88 bytes are encrypted three ways: one EncryptBlock call per block, one EncryptBlocks
// run on the Blowfish mode, and one run on the slots-only mode. All three must give identical
// bytes.
TEST(CryptMode, BlockRunsMatchTheBlockByBlockPath) {
    // 11 blocks: runs of four deciphered side by side, and three left over.
    const Bytes plain = PatternBytes(88);
    auto fast = Mode(PaddingMode::Pkcs5);
    auto slow = Mode(PaddingMode::Pkcs5, std::make_unique<SlotsOnly>());

    Bytes byBlock(88), byRun(88), bySlots(88);
    for (std::size_t i = 0; i < 88; i += 8)
        fast->EncryptBlock(&plain[i], &byBlock[i]);
    // The per-block pass moved the chaining on. Without this reset, the run would chain from the
    // eleventh block instead of the IV and could not match.
    fast->ResetEncrypt();
    EXPECT_EQ(fast->EncryptBlocks(plain.data(), byRun.data(), 88), 88u);
    EXPECT_EQ(slow->EncryptBlocks(plain.data(), bySlots.data(), 88), 88u);
    EXPECT_EQ(byRun, byBlock);
    EXPECT_EQ(bySlots, byBlock);

    // Both modes start decryption from the IV again. The fast mode then decrypts over its own
    // buffer, which shows runs also work in place.
    fast->ResetDecrypt();
    slow->ResetDecrypt();
    EXPECT_EQ(fast->DecryptBlocks(byRun.data(), byRun.data(), 88), 88u);  // in place
    EXPECT_EQ(slow->DecryptBlocks(bySlots.data(), bySlots.data(), 88), 88u);
    EXPECT_EQ(byRun, plain);
    EXPECT_EQ(bySlots, plain);
}

}  // namespace
}  // namespace hx::engine
