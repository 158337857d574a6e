#include <algorithm>
#include <array>
#include <utility>

#include "engine/jconvert/CodeConversion.h"

namespace hx::engine::jconvert {

namespace {

constexpr unsigned char kFirstKana = 0xA1;
constexpr unsigned char kLastKana = 0xDF;
constexpr unsigned char kVoicedMark = 0xDE;
constexpr unsigned char kSemiVoicedMark = 0xDF;

// The full-width JIS X 0208 character of the same reading for each half-width katakana
// 0xA1-0xDF: punctuation and the sound marks sit in row 0x21, the katakana in row 0x25.
constexpr std::array<BytePair, 63> kKanaTable = [] {
    constexpr unsigned char kRow25Low[] = {0x72, 0x21, 0x23, 0x25, 0x27,
                                           0x29, 0x63, 0x65, 0x67, 0x43};  // 0xA6-0xAF
    constexpr unsigned char kRow25High[] = {
        0x22, 0x24, 0x26, 0x28, 0x2A, 0x2B, 0x2D, 0x2F, 0x31, 0x33, 0x35, 0x37,
        0x39, 0x3B, 0x3D, 0x3F, 0x41, 0x44, 0x46, 0x48, 0x4A, 0x4B, 0x4C, 0x4D,
        0x4E, 0x4F, 0x52, 0x55, 0x58, 0x5B, 0x5E, 0x5F, 0x60, 0x61, 0x62, 0x64,
        0x66, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6F, 0x73};  // 0xB1-0xDD
    static_assert(sizeof(kRow25Low) == 0xAF - 0xA6 + 1);
    static_assert(sizeof(kRow25High) == 0xDD - 0xB1 + 1);
    std::array<BytePair, 63> table{};
    constexpr unsigned char kPunctuation[] = {0x23, 0x56, 0x57, 0x22, 0x26};  // 。「」、・
    for (int i = 0; i < 5; ++i) {
        table[i] = {0x21, kPunctuation[i]};
    }
    for (int i = 0; i < 10; ++i) {
        table[0xA6 - kFirstKana + i] = {0x25, kRow25Low[i]};
    }
    table[0xB0 - kFirstKana] = {0x21, 0x3C};  // prolonged-sound mark
    for (int i = 0; i < 45; ++i) {
        table[0xB1 - kFirstKana + i] = {0x25, kRow25High[i]};
    }
    table[kVoicedMark - kFirstKana] = {0x21, 0x2B};
    table[kSemiVoicedMark - kFirstKana] = {0x21, 0x2C};
    return table;
}();

bool IsKana(unsigned char c) {
    return c >= kFirstKana && c <= kLastKana;
}

// `kana` joined with a following `mark` (0 when there is none). Returns the pair and whether the
// mark was used up.
std::pair<BytePair, bool> JoinKana(unsigned char kana, unsigned char mark) {
    BytePair pair = kKanaTable[kana - kFirstKana];
    if (mark == kVoicedMark) {
        if (kana == 0xB3) {
            return {{0x25, 0x74}, true};  // ヴ
        }
        if ((kana >= 0xB6 && kana <= 0xC4) || (kana >= 0xCA && kana <= 0xCE)) {
            ++pair.second;  // ガ from カ, バ from ハ
            return {pair, true};
        }
    } else if (mark == kSemiVoicedMark && kana >= 0xCA && kana <= 0xCE) {
        pair.second += 2;  // パ from ハ
        return {pair, true};
    }
    return {pair, false};
}

unsigned char At(std::string_view text, std::size_t pos) {
    return pos < text.size() ? static_cast<unsigned char>(text[pos]) : 0;
}

}  // namespace

BytePair SjisPairToJis(unsigned char lead, unsigned char trail) {
    // Computed in int and cut to a byte: input outside the ranges gives bytes outside them.
    unsigned char first = lead < 0xA0 ? 2 * (lead - 0x70) : 2 * (lead - 0xB0);
    unsigned char second;
    if (trail < 0x9F) {
        --first;
        second = trail <= 0x7F ? trail - 0x1F : trail - 0x20;
    } else {
        second = trail - 0x7E;
    }
    return {first, second};
}

BytePair JisPairToSjis(unsigned char first, unsigned char second) {
    const unsigned char lead = (first + 1) / 2 + (first <= 0x5E ? 0x70 : 0xB0);
    unsigned char trail;
    if (first % 2 == 0) {
        trail = second + 0x7E;
    } else {
        trail = second < 0x60 ? second + 0x1F : second + 0x20;
    }
    return {lead, trail};
}

BytePair SjisHankakuToJis(std::string_view text, std::size_t& pos) {
    const unsigned char kana = At(text, pos);
    if (pos >= text.size() || !IsKana(kana)) {
        pos = std::min(pos + 1, text.size());
        return kJisGeta;
    }
    auto [pair, joined] = JoinKana(kana, At(text, pos + 1));
    pos += joined ? 2 : 1;
    return pair;
}

BytePair EucHankakuToJis(std::string_view text, std::size_t& pos) {
    const unsigned char kana = At(text, pos + 1);
    if (pos + 1 >= text.size() || !IsKana(kana)) {
        // The prefix and whatever stands in the katakana's place are one broken character.
        pos = std::min(pos + 2, text.size());
        return kJisGeta;
    }
    const bool marked = pos + 3 < text.size() && At(text, pos + 2) == 0x8E;
    auto [pair, joined] = JoinKana(kana, marked ? At(text, pos + 3) : 0);
    pos += joined ? 4 : 2;
    return pair;
}

}  // namespace hx::engine::jconvert
