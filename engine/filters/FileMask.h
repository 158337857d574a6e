#pragma once

#include <optional>
#include <string_view>

namespace hx::engine {

// File-name mask matching: "*" any run of characters, "?" exactly one character, "[...]" one
// character of a set of characters and ranges ("[a-f]"; "[!...]" any character but those; a
// "]" right after the opening bracket is a member), everything else itself. Letters match
// without regard to case. UTF-8 names are matched character by character; bytes that are not
// valid UTF-8 match only themselves. No value when the mask is malformed (a set that is never
// closed).
std::optional<bool> MatchesMask(std::string_view name, std::string_view mask);

}  // namespace hx::engine
