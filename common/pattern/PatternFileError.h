#pragma once

#include <string>

#include "platform/Result.h"

// Why a pattern file or a pattern list could not be read or written, with a text to show in a
// message box. Nothing was changed on disk when one of these comes back.
namespace hx::common {

enum class PatternFileFault {
    Io,             // the system refused (see `error`)
    Encoding,       // neither CP932 nor UTF-8 with a byte-order mark
    LineTooLong,    // a line longer than any the writer writes
    MissingMarker,  // a section or group marker is not where the format needs one
    Truncated,      // the file ends inside an entry or before "<End>"
    WrongCount,     // an entry has more or fewer lines than its layout
    BadNumber,      // the number of generations is not a whole number
    UnsafeText,     // a value holds a NUL byte, which no path can hold, or (writing) a line
                    // break, which would change the file's lines
    SealFailed,     // (writing) a password or key could not be protected
};

struct PatternFileError {
    PatternFileFault fault = PatternFileFault::Io;
    std::string path;
    int line = 0;         // 1-based line of the file, 0 when no line is concerned
    int error = 0;        // errno, for Io and SealFailed
    std::string message;  // the whole text for the box, first line naming the file
};

template <class T>
using PatternResult = Result<T, PatternFileError>;

// "<path> は読み込めませんでした。" and, on a second line, what was wrong.
PatternFileError ReadError(PatternFileFault fault, const std::string& path, int line,
                           const std::string& detail, int error = 0);
// "<path> に保存できませんでした。" and, on a second line, what was wrong.
PatternFileError WriteError(PatternFileFault fault, const std::string& path,
                            const std::string& detail, int error = 0);

}  // namespace hx::common
