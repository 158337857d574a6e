#pragma once

#include <string>
#include <vector>

#include "platform/Result.h"

// Line files as the programs keep them: CP932 with CR LF. A file whose text CP932 cannot hold
// is written as UTF-8 with a byte-order mark instead, so no path is silently changed; readers
// accept both, the mark decides.
namespace hx::platform {

enum class TextEncoding { Cp932, Utf8Bom };

struct TextLines {
    std::vector<std::string> lines;  // UTF-8, without line ends
    TextEncoding encoding = TextEncoding::Cp932;
};

// EILSEQ when the bytes are valid in neither encoding the mark allows.
Result<TextLines> ReadTextFile(const std::string& path);

// Writes a temporary file beside `path` and renames it over, so a failure leaves the old file.
Result<TextEncoding> WriteTextFile(const std::string& path, const std::vector<std::string>& lines);

// The bytes WriteTextFile would write.
std::string EncodeTextLines(const std::vector<std::string>& lines, TextEncoding* chosen = nullptr);

}  // namespace hx::platform
