#pragma once

#include <string>
#include <string_view>

namespace hx::engine::jconvert {

// The Japanese byte encodings a text can be told apart as. The numbers are part of the contract:
// callers store and compare them as plain integers.
enum class JapaneseCode : int {
    kNone = 0,       // nothing Japanese found: plain ASCII, or too short to tell
    kBinary = 1,     // a byte below 0x08 or the byte 0xFF
    kJis = 2,        // ISO-2022-JP: ESC $ B was seen
    kOldJis = 3,     // old JIS: ESC $ @ was seen
    kEuc = 4,        // EUC-JP
    kSjis = 5,       // Shift-JIS (code page 932)
    kEucOrSjis = 6,  // EUC-JP or Shift-JIS, not decided
};

// Guesses the encoding of `text`. The first deciding character wins; only the first 512 bytes
// are tested for binary content. Never reads outside `text`.
JapaneseCode DetectJapaneseCode(std::string_view text);

// Converts `text` to `target` (kJis, kEuc or kSjis). A text that is plain ASCII, binary,
// undecided between EUC-JP and Shift-JIS, already in the target (old JIS counts as JIS), or
// asked for any other target comes back unchanged.
std::string ConvertJapaneseCode(std::string_view text, JapaneseCode target);

}  // namespace hx::engine::jconvert
