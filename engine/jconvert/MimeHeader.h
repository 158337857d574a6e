#pragma once

#include <string>
#include <string_view>

namespace hx::engine::jconvert {

// Header text from a Shift-JIS text: every run of non-ASCII characters becomes one encoded word
// "=?ISO-2022-JP?B?" + Base64(JIS of the run) + "?=", ASCII is copied as it is, and no spaces are
// added. Half-width katakana go into the encoded word as their full-width forms, so the result
// is 7-bit. A CR or an LF becomes a space, so no outside text can start a header line of its own.
std::string EncodeMimeHeader(std::string_view sjis);

}  // namespace hx::engine::jconvert
