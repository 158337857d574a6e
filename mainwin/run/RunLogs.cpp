#include "mainwin/run/RunLogs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/settings/LogSettings.h"
#include "common/settings/SettingsStore.h"
#include "engine/base/ResultLines.h"
#include "platform/Cp932.h"
#include "platform/Paths.h"

namespace hx::mainwin::run {

namespace {

// The log folder with any missing parents; failures show at the opening.
void MakeFolders(const std::string& filePath) {
    std::size_t slash = filePath.rfind('/');
    if (slash == std::string::npos || slash == 0) return;
    std::string folder = filePath.substr(0, slash);
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at == folder.size() || folder[at] == '/') {
            ::mkdir(folder.substr(0, at).c_str(), 0777);
        }
    }
}

// A limit that is not a whole number of KB keeps the default.
long long LimitKb(const std::string& text) {
    if (text.empty() || text.size() > 15) return 1024;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 1024;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

LogSettings ReadLogSettings(const common::SettingsStore& store, const std::string& programFolder) {
    LogSettings s;
    s.logflg = store.ReadBool(common::logs::kLogflg, s.logflg);
    s.LogFile = store.ReadText(common::logs::kLogFile, s.LogFile);
    s.ErrLogFile = store.ReadText(common::logs::kErrLogFile, s.ErrLogFile);
    s.logdir = store.ReadText(common::logs::kLogdir, programFolder);
    s.logsizeflg = store.ReadBool(common::logs::kLogsizeflg, s.logsizeflg);
    s.logsize = store.ReadText(common::logs::kLogsize, s.logsize);
    s.logsize_autochg = store.ReadBool(common::logs::kLogsizeAutochg, s.logsize_autochg);
    return s;
}

bool LogFile::Open(const std::string& path) {
    Close();
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    return fd_ >= 0;
}

Status LogFile::WriteLine(const std::string& utf8) {
    if (fd_ < 0) return Status::Ok();
    std::string bytes = platform::Utf8ToCp932Lossy(utf8) + "\r\n";
    // Appends go to the end; where that was is where a torn line is cut back to.
    const off_t start = ::lseek(fd_, 0, SEEK_END);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd_, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write that stores nothing and says nothing: the disk is full.
            const int error = written < 0 ? errno : ENOSPC;
            if (start >= 0 && left < bytes.size()) (void)::ftruncate(fd_, start);
            return Status::Error(error);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return Status::Ok();
}

void LogFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool RunLogs::OpenOne(LogFile& file, const std::string& path, const LogSettings& settings,
                      const LogOpeningUi& ui) {
    struct stat info {};
    if (settings.logsizeflg && ::stat(path.c_str(), &info) == 0 &&
        info.st_size / 1024 > LimitKb(settings.logsize)) {
        if (settings.logsize_autochg || ui.askDeleteOversized(kOversizedQuestion)) {
            ui.addPaneLine(kOversizedLine);
            ::unlink(path.c_str());
        }
    }
    MakeFolders(path);
    return file.Open(path);
}

void RunLogs::Write(LogFile& file, const std::string& path, const std::string& line) {
    if (!enabled_) return;
    const Status written = file.WriteLine(line);
    if (written || writeFailed_) return;
    writeFailed_ = true;
    if (reportWriteFailure_) {
        reportWriteFailure_(
            engine::ErrorLineText(written.error(), "ログ書き込み  " + platform::DisplayPath(path)));
    }
}

int RunLogs::Open(const LogSettings& settings, const LogOpeningUi& ui) {
    Close();
    enabled_ = settings.logflg;
    writeFailed_ = false;
    reportWriteFailure_ = ui.reportWriteFailure;
    mainPath_ = MainPath(settings);
    errorPath_ = ErrorPath(settings);
    if (!enabled_) return 0;
    constexpr const char* kCheck = "\r\n共通オプション-ログ管理を確認してください。";
    if (!OpenOne(main_, MainPath(settings), settings, ui)) {
        ui.reportFailure(std::string("ログファイルが作成できませんでした。") + kCheck);
        return -1;
    }
    if (!OpenOne(error_, ErrorPath(settings), settings, ui)) {
        ui.reportFailure(std::string("エラーログファイルが作成できませんでした。") + kCheck);
        main_.Close();
        return -1;
    }
    return 0;
}

void RunLogs::Close() {
    main_.Close();
    error_.Close();
}

}  // namespace hx::mainwin::run
