#pragma once

#include <optional>
#include <string>
#include <utility>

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
class [[nodiscard]] PatternResult {
public:
    PatternResult(T value) : value_(std::move(value)) {}
    PatternResult(PatternFileError error) : error_(std::move(error)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const PatternFileError& error() const { return error_; }

    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }

private:
    std::optional<T> value_;
    PatternFileError error_;
};

// "<path> は読み込めませんでした。" and, on a second line, what was wrong.
PatternFileError ReadError(PatternFileFault fault, const std::string& path, int line,
                           const std::string& detail, int error = 0);
// "<path> に保存できませんでした。" and, on a second line, what was wrong.
PatternFileError WriteError(PatternFileFault fault, const std::string& path,
                            const std::string& detail, int error = 0);

}  // namespace hx::common
