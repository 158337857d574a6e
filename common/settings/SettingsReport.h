#pragma once

#include <functional>
#include <set>
#include <string>

// Problems of the settings store that a user should hear about. The store goes on after each
// one (with defaults, or without the change); windows show the text, tests look at the rest.
namespace hx::common {

enum class SettingsProblem {
    StoreDamaged,      // the store could not be read as a store; it was kept aside
    StoreUnreadable,   // the store could not be read, or a damaged one not be kept aside
    WriteRefused,      // a change was not written
    WrongType,         // a value of another type than the reader asks for; the default applies
    SealedUnreadable,  // a protected value that does not open under this user's key; not used
    UnsafeText,  // a text with a NUL byte, which no path or name can hold; the default applies
};

struct SettingsReport {
    SettingsProblem problem;
    std::string subject;  // the store's path or the value's name
    std::string keptAs;   // StoreDamaged: where the damaged store now is
    int line = 0;         // StoreDamaged: the first line that could not be read
    int error = 0;        // errno, when a system call failed
    std::string text;     // the message for the user
};

using SettingsReporter = std::function<void(const SettingsReport&)>;

// Hands reports to the reporter; "once" reports are given only the first time their key is
// seen by this sink, so a value read over and over is reported a single time.
class SettingsReportSink {
public:
    explicit SettingsReportSink(SettingsReporter reporter) : reporter_(std::move(reporter)) {}

    void Report(const SettingsReport& report) const {
        if (reporter_) reporter_(report);
    }
    void ReportOnce(const std::string& onceKey, const SettingsReport& report) const {
        if (reported_.insert(onceKey).second) Report(report);
    }

private:
    SettingsReporter reporter_;
    mutable std::set<std::string> reported_;
};

}  // namespace hx::common
