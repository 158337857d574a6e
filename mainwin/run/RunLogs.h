#pragma once

#include <functional>
#include <string>

#include "common/settings/LogSettings.h"
#include "platform/Result.h"

namespace hx::mainwin::run {

using common::logs::LogSettings;
using common::logs::ReadLogSettings;

// One log file: opened for appending (created when missing), each line written as CP932 with
// CR LF and handed to the system at once. A character CP932 lacks is written as "?". A line is
// written whole or not at all: what part of it a full disk took is cut off again. A name held
// by what is no regular file (a FIFO, a device, a folder; links followed) makes a log that
// cannot be written: it opens, and each line fails with EINVAL or EISDIR.
class LogFile {
public:
    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile() { Close(); }

    // False when the log can be neither appended to nor made.
    bool Open(const std::string& path);
    bool IsOpen() const { return fd_ >= 0; }
    // The errno of a line that could not be written; nothing to do when the file is closed,
    // unless the opening refused what holds its name.
    [[nodiscard]] Status WriteLine(const std::string& utf8);
    void Close();

private:
    int fd_ = -1;
    int refusal_ = 0;  // why the name could not be opened as a log, when it holds no file
};

// What the log opening asks of the window.
struct LogOpeningUi {
    std::function<void(const std::string&)> addPaneLine;
    // The size question; true to delete the log.
    std::function<bool(const std::string& text)> askDeleteOversized;
    // A log that cannot be made: the box with its text.
    std::function<void(const std::string& text)> reportFailure;
    // The first line of the opening's logs that could not be written: its error line.
    std::function<void(const std::string& text)> reportWriteFailure;
};

// The normal log and the error log of one run.
class RunLogs {
public:
    static constexpr const char* kOversizedLine =
        "ログファイルが指定のサイズを超えています。ログファイルを消去し再度作成します。 "
        "--【system】";
    static constexpr const char* kOversizedQuestion =
        "ログファイルが指定のサイズを超えています。ログファイルを消去し再度作成します。よろしいで"
        "すか？";

    // 0 when both are open or logging is off, -1 when one could not be made (reported).
    int Open(const LogSettings& settings, const LogOpeningUi& ui);
    bool enabled() const { return enabled_; }
    LogFile& main() { return main_; }
    LogFile& error() { return error_; }
    // A line to the normal or the error log when logging is on. The first that cannot be
    // written goes to the opening's reportWriteFailure, the later ones are only lost.
    void WriteMain(const std::string& line) { Write(main_, mainPath_, line); }
    void WriteError(const std::string& line) { Write(error_, errorPath_, line); }
    void Close();

    std::string MainPath(const LogSettings& s) const { return s.logdir + s.LogFile + ".log"; }
    std::string ErrorPath(const LogSettings& s) const { return s.logdir + s.ErrLogFile + ".log"; }

private:
    bool OpenOne(LogFile& file, const std::string& path, const LogSettings& settings,
                 const LogOpeningUi& ui);
    void Write(LogFile& file, const std::string& path, const std::string& line);

    bool enabled_ = false;
    LogFile main_, error_;
    std::string mainPath_, errorPath_;
    std::function<void(const std::string&)> reportWriteFailure_;
    bool writeFailed_ = false;
};

}  // namespace hx::mainwin::run
