/*
 * Matches a file name against a wildcard mask, ignoring letter case. Both texts are upper-cased
 * and split into characters, and the mask is parsed into tokens. A greedy matcher then walks the
 * name against the tokens, backing up only to the last star. A set left unclosed yields no value,
 * which callers treat as a malformed mask.
 */
#include "engine/filters/FileMask.h"

#include <vector>

#include "engine/update/NameCase.h"
#include "platform/Utf8.h"

namespace hx::engine {

namespace {

// A character of a name or mask: a code point, or a byte of broken UTF-8 (kept apart from
// every code point, so it matches only the same byte).
using Char = std::uint32_t;
// Code points stop at 0x10FFFF, so setting the top bit keeps a raw byte apart from every real
// character.
constexpr Char kRawByte = 0x80000000u;

std::vector<Char> Characters(std::string_view text) {
    // Upper case on both sides makes the comparison case-blind.
    const std::string upper = ApplyNameCase(kNameUpper, text);
    std::vector<Char> chars;
    chars.reserve(upper.size());
    for (std::size_t pos = 0; pos < upper.size();) {
        const std::size_t length = platform::Utf8SequenceLength(upper, pos);
        const auto byte = static_cast<unsigned char>(upper[pos]);
        // A zero length marks a byte that starts no valid sequence; it becomes one character on
        // its own.
        if (length == 0) {
            chars.push_back(kRawByte | byte);
            ++pos;
            continue;
        }
        // The lead byte keeps its payload bits: "é" (C3 A9) gives (C3 & 1F) = 03, then 03 << 6 |
        // 29 = E9.
        Char c = length == 1 ? byte : byte & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            c = c << 6 | (static_cast<unsigned char>(upper[pos + i]) & 0x3F);
        }
        chars.push_back(c);
        pos += length;
    }
    return chars;
}

struct Range {
    Char low, high;
};

// One element of a mask.
struct Token {
    enum Kind { kLiteral, kAny, kStar, kSet };
    explicit Token(Kind k, Char c = 0) : kind(k), literal(c) {}

    // literal is used only by kLiteral, and negated and set only by kSet.
    Kind kind;
    Char literal;
    bool negated = false;
    std::vector<Range> set;

    bool Matches(Char c) const {
        switch (kind) {
            case kLiteral:
                return c == literal;
            case kAny:
                return true;
            case kSet: {
                bool member = false;
                for (const Range& range : set)
                    member = member || (c >= range.low && c <= range.high);
                return member != negated;
            }
            case kStar:
                // Stars are handled by Match itself and never reach this test.
                break;
        }
        return false;
    }
};

std::optional<std::vector<Token>> Parse(const std::vector<Char>& mask) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const Char c = mask[i];
        if (c == '*') {
            // A run of stars becomes one token, since "**" matches what "*" does.
            if (tokens.empty() || tokens.back().kind != Token::kStar)
                tokens.emplace_back(Token::kStar);
        } else if (c == '?') {
            tokens.emplace_back(Token::kAny);
        } else if (c == '[') {
            Token set(Token::kSet);
            ++i;
            // The "!" is taken before the first member, so in "[!]x]" the "]" is still a member.
            if (i < mask.size() && mask[i] == '!') {
                set.negated = true;
                ++i;
            }
            bool closed = false;
            for (bool first = true; i < mask.size(); first = false, ++i) {
                if (mask[i] == ']' && !first) {
                    closed = true;
                    break;
                }
                Range range{mask[i], mask[i]};
                // A "-" before the closing bracket is a member, so "[a-]" holds "a" and "-".
                if (i + 2 < mask.size() && mask[i + 1] == '-' && mask[i + 2] != ']') {
                    range.high = mask[i + 2];
                    i += 2;
                }
                set.set.push_back(range);
            }
            // Reaching the end of the mask inside a set is the one malformed case.
            if (!closed) return std::nullopt;
            tokens.push_back(std::move(set));
        } else {
            tokens.emplace_back(Token::kLiteral, c);
        }
    }
    return tokens;
}

// Greedy matching with one remembered star: linear in practice, quadratic at worst.
bool Match(const std::vector<Char>& name, const std::vector<Token>& tokens) {
    std::size_t n = 0, t = 0;
    // SIZE_MAX means no star has been seen yet, so a mismatch fails at once.
    std::size_t starToken = SIZE_MAX, starName = 0;
    while (n < name.size()) {
        if (t < tokens.size() && tokens[t].kind == Token::kStar) {
            starToken = t++;
            starName = n;
        } else if (t < tokens.size() && tokens[t].Matches(name[n])) {
            ++t;
            ++n;
        } else if (starToken != SIZE_MAX) {
            // On a mismatch after a star, the star takes one more name character and matching
            // resumes just after it. For "ab.txt" against "*.txt", the star grows from none to
            // "ab".
            t = starToken + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the name.
    while (t < tokens.size() && tokens[t].kind == Token::kStar)
        ++t;
    return t == tokens.size();
}

}  // namespace

std::optional<bool> MatchesMask(std::string_view name, std::string_view mask) {
    // The mask is parsed for each call, so a malformed mask is reported whatever the name.
    auto tokens = Parse(Characters(mask));
    if (!tokens) return std::nullopt;
    return Match(Characters(name), *tokens);
}

}  // namespace hx::engine
