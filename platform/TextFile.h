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
    // The last line has no line end. The writer ends every line, so such a line was cut short
    // (a full disk, a crash, a copy broken off) or typed by hand: readers take it for no value.
    bool lastLineUnended = false;
};

// EILSEQ when the bytes are valid in neither encoding the mark allows. Lines end in CR LF, a
// lone LF or a lone CR; a last line without an end is among the lines and is marked
// (`lastLineUnended`), and the end of the last line adds no empty line. Only a regular file is
// read, as ReadWholeFile reads it (a FIFO or a device is refused at once, a file past the bound
// with EFBIG). ENOENT and the like as the system reports them.
Result<TextLines> ReadTextFile(const std::string& path);

// Writes a temporary file beside `path`, syncs it and renames it over, so a failure leaves the
// old file. The new file keeps the old one's permissions; a symlink keeps leading to the file
// it names, which is the one replaced. EACCES for a read-only file (as the system the format
// comes from refuses it), EILSEQ when a line is not valid UTF-8 (nothing is written then).
Result<TextEncoding> WriteTextFile(const std::string& path, const std::vector<std::string>& lines);

// The bytes WriteTextFile would write: CP932 with CR LF after every line, or, when any line is
// not representable in CP932, the mark EF BB BF and UTF-8 with CR LF after every line.
std::string EncodeTextLines(const std::vector<std::string>& lines, TextEncoding* chosen = nullptr);

}  // namespace hx::platform
