#include "mainwin/run/RunLogs.h"

#include "common/settings/LogSettings.h"
#include "engine/base/ResultLines.h"
#include "platform/Cp932.h"
#include "platform/FileEntries.h"
#include "platform/FileInfo.h"
#include "platform/OpenFile.h"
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
            (void)platform::MakeFolder(folder.substr(0, at), 0777);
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

bool LogFile::Open(const std::string& path) {
    Close();
    const Result<int> fd = platform::OpenForAppend(path, 0644);
    if (fd) {
        fd_ = *fd;
        return true;
    }
    // Something that is no file holds the name: nothing is made, nothing written through or
    // waited on, and every line fails for that reason.
    refusal_ = platform::IsNoRegularFile(fd.error()) ? fd.error() : 0;
    return refusal_ != 0;
}

Status LogFile::WriteLine(const std::string& utf8) {
    if (fd_ < 0) return refusal_ != 0 ? Status::Error(refusal_) : Status::Ok();
    // A torn line is cut back, so the next line starts on a line of its own.
    return platform::AppendWholeFd(fd_, platform::Utf8ToCp932Lossy(utf8) + "\r\n");
}

void LogFile::Close() {
    if (fd_ >= 0) (void)platform::CloseFd(fd_);
    fd_ = -1;
    refusal_ = 0;
}

bool RunLogs::OpenOne(LogFile& file, const std::string& path, const LogSettings& settings,
                      const LogOpeningUi& ui) {
    if (settings.logsizeflg) {
        const Result<platform::FileInfo> info = platform::StatPath(path);
        if (info && static_cast<long long>(info->size / 1024) > LimitKb(settings.logsize) &&
            (settings.logsize_autochg || ui.askDeleteOversized(kOversizedQuestion))) {
            ui.addPaneLine(kOversizedLine);
            (void)platform::RemoveFile(path);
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
