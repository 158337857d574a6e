/*
 * Checks the UTF-8 and CP932 converters in both directions. The strict encoder returns nullopt
 * when any character cannot be carried, and the lossy encoder puts '?' in its place. The decoder
 * refuses byte sequences that are not CP932. Each round-trip pair is run through all three
 * functions, so every pair must map exactly both ways.
 */
#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace hx::platform {
namespace {

// One conversion pair: utf8 and cp932 must turn into each other byte for byte, and what labels any
// failure in the test output.
struct Case {
    std::string utf8;
    std::string cp932;
    const char* what;
};

// Byte-exact pairs; the CP932 bytes are those of the Microsoft code page 932 table.
const Case kRoundTrips[] = {
    {"", "", "empty"},
    {"a~b\\c", "a~b\\c", "ASCII, with backslash and tilde kept (not yen and overline)"},
    {"①～－", "\x87\x40\x81\x60\x81\x7C", "NEC special, fullwidth tilde, fullwidth minus"},
    {"日本語", "\x93\xFA\x96\x7B\x8C\xEA", "kanji"},
    {"ｱｲ", "\xB1\xB2", "halfwidth katakana"},
    {"ソ表", "\x83\x5C\x95\x5C", "second byte 0x5C"},
    {"ⅰ∵", "\xFA\x40\x81\xE6", "IBM extension, a symbol with an NEC duplicate"},
    {"\r\n\t", "\r\n\t", "controls"},
};

// Builds the 128 bytes from 0x00 to 0x7F in order. The NUL among them could not be held by a
// C-string literal.
std::string EveryAsciiByte() {
    std::string bytes;
    for (int c = 0; c < 0x80; ++c)
        bytes += static_cast<char>(c);
    return bytes;
}

TEST(Cp932, RoundTripsByteForByte) {
    // The table is copied into a vector so that the ASCII case, which is built at run time, can be
    // added to the fixed pairs.
    std::vector<Case> cases(std::begin(kRoundTrips), std::end(kRoundTrips));
    cases.push_back({EveryAsciiByte(), EveryAsciiByte(), "every ASCII byte, NUL included"});
    for (const auto& c : cases) {
        // Whenever every character fits, the strict and lossy encoders must give the same bytes.
        EXPECT_EQ(Utf8ToCp932(c.utf8), std::optional<std::string>(c.cp932)) << c.what;
        EXPECT_EQ(Utf8ToCp932Lossy(c.utf8), c.cp932) << c.what;
        EXPECT_EQ(Cp932ToUtf8(c.cp932), std::optional<std::string>(c.utf8)) << c.what;
    }
}

TEST(Cp932, CharactersOutsideTheCodePage) {
    const Case cases[] = {
        {"a🙂b", "a?b", "emoji"},
        {"ㇰ", "?", "small katakana ku, not in CP932"},
        {"x¥y", "x?y", "yen sign: would come back as a backslash"},
        {"‾", "?", "overline: would come back as a tilde"},
        {"〜", "?", "wave dash U+301C: would come back as the fullwidth tilde"},
        {"bad\xff", "bad?", "invalid UTF-8"},
        {"cut\xe6\x97", "cut??", "a sequence cut short"},
        {"①\xed\xa0\x80②", "\x87\x40???\x87\x41", "an encoded surrogate"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp932(c.utf8), std::nullopt) << c.what;
        EXPECT_EQ(Utf8ToCp932Lossy(c.utf8), c.cp932) << c.what;
    }
}

TEST(Cp932, InvalidBytesAreRefused) {
    // Single bytes, a two-byte pair, and text ending after 0x81 with no second byte must all give
    // nullopt.
    for (const std::string bytes : {"\x80", "\xA0", "\xFD", "\xFF", "\x85\x40", "a\x81"}) {
        EXPECT_EQ(Cp932ToUtf8(bytes), std::nullopt) << bytes;
    }
}

// A second thread converts other text at the same time as this one, and each thread must get back
// its own result.
TEST(Cp932, EachThreadHasItsOwnConverter) {
    std::optional<std::string> other;
    std::thread thread([&other] { other = Utf8ToCp932("①～－"); });
    const auto mine = Utf8ToCp932("日本語");
    thread.join();
    EXPECT_EQ(other, std::optional<std::string>("\x87\x40\x81\x60\x81\x7C"));
    EXPECT_EQ(mine, std::optional<std::string>("\x93\xFA\x96\x7B\x8C\xEA"));
}

}  // namespace
}  // namespace hx::platform
