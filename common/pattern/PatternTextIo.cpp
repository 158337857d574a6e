#include "common/pattern/PatternTextIo.h"

#include <cerrno>
#include <climits>

#include "platform/ErrorText.h"
#include "platform/Paths.h"
#include "platform/Utf8.h"

namespace hx::common {

PatternResult<platform::TextLines> ReadPatternLines(const std::string& path) {
    auto read = platform::ReadTextFile(path);
    if (!read.ok()) {
        if (read.error() == EILSEQ) {
            return ReadError(PatternFileFault::Encoding, path, 0,
                             "文字コードが CP932 でも UTF-8 (BOM 付き) でもありません。");
        }
        return ReadError(PatternFileFault::Io, path, 0, platform::ErrorText(read.error()),
                         read.error());
    }
    for (std::size_t i = 0; i < read->lines.size(); ++i) {
        if (read->lines[i].size() > kMaxPatternLineBytes) {
            return ReadError(PatternFileFault::LineTooLong, path, static_cast<int>(i + 1),
                             "行が長すぎます。");
        }
    }
    return std::move(read).value();
}

PatternResult<platform::TextEncoding> WritePatternLines(const std::string& path,
                                                        const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (line.find_first_of("\r\n") != std::string::npos) {
            return WriteError(PatternFileFault::UnsafeText, path,
                              "改行を含む値は書き込めません: " + platform::DisplayPath(line));
        }
        if (line.size() > kMaxPatternLineBytes) {
            return WriteError(
                PatternFileFault::LineTooLong, path,
                "長すぎる値は書き込めません: " + platform::DisplayPath(line.substr(0, 64)) + "...");
        }
        if (!platform::IsValidUtf8(line)) {
            return WriteError(PatternFileFault::UnsafeText, path,
                              "UTF-8 でない名前は書き込めません: " + platform::DisplayPath(line));
        }
    }
    auto written = platform::WriteTextFile(path, lines);
    if (!written.ok()) {
        return WriteError(PatternFileFault::Io, path, platform::ErrorText(written.error()),
                          written.error());
    }
    return written.value();
}

std::optional<int> ParseWholeNumber(std::string_view text) {
    std::size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) pos = 1;
    if (pos == text.size()) return std::nullopt;
    long long value = 0;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < '0' || text[pos] > '9') return std::nullopt;
        value = value * 10 + (text[pos] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

bool IsBlankText(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) > ' ') return false;
    }
    return true;
}

}  // namespace hx::common
