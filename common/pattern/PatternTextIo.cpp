/*
 * Puts the pattern files' own checks between the platform text-file layer and the pattern readers
 * and writers. It turns platform error numbers into PatternFileError values that carry a fault
 * kind, the path and a line number counted from 1. Reading first checks every line for length and
 * NUL, and only then drops an unended last line. Writing screens every line with CheckWritableLine
 * before any byte is written.
 */
#include "common/pattern/PatternTextIo.h"

#include <cerrno>

#include "platform/ErrorText.h"
#include "platform/Paths.h"
#include "platform/Utf8.h"

namespace hx::common {

PatternResult<platform::TextLines> ReadPatternLines(const std::string& path) {
    auto read = platform::ReadTextFile(path);
    if (!read.ok()) {
        // EILSEQ becomes an encoding fault without an error number; every other failure keeps its
        // number.
        if (read.error() == EILSEQ) {
            return ReadError(PatternFileFault::Encoding, path, 0,
                             "文字コードが CP932 でも UTF-8 (BOM 付き) でもありません。");
        }
        return ReadError(PatternFileFault::Io, path, 0, platform::ErrorText(read.error()),
                         read.error());
    }
    // These checks run before the cut line is dropped, so a cut last line that is too long or
    // holds NUL is reported with its own line number.
    for (std::size_t i = 0; i < read->lines.size(); ++i) {
        // The bound is in bytes, and a line of exactly 32 KiB passes.
        if (read->lines[i].size() > kMaxPatternLineBytes) {
            return ReadError(PatternFileFault::LineTooLong, path, static_cast<int>(i + 1),
                             "行が長すぎます。");
        }
        // Every line may be a path, and no path can hold this byte.
        if (!platform::IsPassablePath(read->lines[i])) {
            return ReadError(PatternFileFault::UnsafeText, path, static_cast<int>(i + 1),
                             "パスに使えない文字 (NUL) があります。");
        }
    }
    // A line without its end was cut short: it is no value, and the file reads as if it ended
    // before it (the mark stays, for readers that refuse such a file).
    if (read->lastLineUnended) read->lines.pop_back();
    return std::move(read).value();
}

std::optional<PatternFileError> CheckWritableLine(const std::string& path,
                                                  const std::string& line) {
    // The order of the checks decides which fault a line with several problems reports: a line
    // break is named first, then NUL, then length, then UTF-8.
    if (line.find_first_of("\r\n") != std::string::npos) {
        return WriteError(PatternFileFault::UnsafeText, path,
                          "改行を含む値は書き込めません: " + platform::DisplayPath(line));
    }
    if (!platform::IsPassablePath(line)) {
        return WriteError(PatternFileFault::UnsafeText, path,
                          "NUL を含む値は書き込めません: " + platform::DisplayPath(line));
    }
    // The message shows only the first 64 bytes of the value, followed by an ellipsis.
    if (line.size() > kMaxPatternLineBytes) {
        return WriteError(
            PatternFileFault::LineTooLong, path,
            "長すぎる値は書き込めません: " + platform::DisplayPath(line.substr(0, 64)) + "...");
    }
    if (!platform::IsValidUtf8(line)) {
        return WriteError(PatternFileFault::UnsafeText, path,
                          "UTF-8 でない名前は書き込めません: " + platform::DisplayPath(line));
    }
    return std::nullopt;
}

PatternResult<platform::TextEncoding> WritePatternLines(const std::string& path,
                                                        const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        // Every line is checked before WriteTextFile is called, so a refused line leaves the file
        // untouched.
        if (auto refused = CheckWritableLine(path, line)) return *refused;
    }
    auto written = platform::WriteTextFile(path, lines);
    if (!written.ok()) {
        return WriteError(PatternFileFault::Io, path, platform::ErrorText(written.error()),
                          written.error());
    }
    // The encoding WriteTextFile chose for the text.
    return written.value();
}

bool IsBlankText(std::string_view text) {
    for (char c : text) {
        // The byte is compared as unsigned, so bytes from 0x80 up count as not blank; " \t" is
        // blank, "a" is not.
        if (static_cast<unsigned char>(c) > ' ') return false;
    }
    return true;
}

}  // namespace hx::common
