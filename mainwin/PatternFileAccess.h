#pragma once

#include <QString>
#include <optional>

#include "common/pattern/Pattern.h"
#include "common/pattern/PatternFileReader.h"

namespace hx::mainwin {

// Who tells the user that a pattern file could not be read.
enum class ReadFailureReport {
    Box,     // a box, for a pattern the user asked for
    Caller,  // the caller, through `LastReadError`: a run that must not wait for an answer
};

// How the main window reads and writes pattern files. A failure has been reported to the
// user when these return empty or false (a read's by `report`).
class PatternFileAccess {
public:
    virtual ~PatternFileAccess() = default;
    // `shown` is the window's current options, which a read starts from. The result keeps the
    // option signature as read, against which later option changes are compared.
    virtual std::optional<common::LoadedPattern> ReadLoaded(
        const QString& path, const common::PatternOptionValues& shown,
        ReadFailureReport report) = 0;
    virtual bool Write(const QString& path, const common::Pattern& pattern) = 0;
    // Why the last read failed, as its report said; empty after a read that worked.
    virtual std::string LastReadError() const { return {}; }

    std::optional<common::Pattern> Read(const QString& path,
                                        const common::PatternOptionValues& shown) {
        std::optional<common::LoadedPattern> loaded =
            ReadLoaded(path, shown, ReadFailureReport::Box);
        if (!loaded) return std::nullopt;
        return std::move(loaded->pattern);
    }
};

}  // namespace hx::mainwin
