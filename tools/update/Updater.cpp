#include "tools/update/Updater.h"

#include <QFile>
#include <cstring>

#include "platform/FileEntries.h"
#include "platform/MappedFile.h"
#include "platform/OpenFile.h"
#include "platform/Spawn.h"
#include "tools/update/HttpClient.h"

namespace hx::tools {

namespace {

bool PlainLocation(const std::string& location) {
    if (location.empty() || location.front() == '/') return false;
    for (unsigned char c : location) {
        if (c <= ' ' || c == 0x7f || c == '\\') return false;
    }
    return true;
}

}  // namespace

UpdaterOutcome DownloadUpdater(HttpClient& client, const std::string& location,
                               const QString& dataFolder, const UpdateKey& key) {
    UpdaterOutcome outcome;
    if (!PlainLocation(location)) {
        outcome.error = "the version file names no usable updater: \"" + location + "\"";
        return outcome;
    }
    const std::string folder = QFile::encodeName(dataFolder).toStdString();
    (void)platform::MakeFolder(folder, 0700);
    const std::string target = folder + kUpdaterFileName;
    // An older updater must not outlive a failed download and be taken for the new one.
    (void)platform::RemoveFile(target);

    std::string temp = target + ".XXXXXX";
    const Result<int> opened = platform::CreateTempFile(temp);
    if (!opened) {
        outcome.error = "cannot create " + temp + ": " + std::strerror(opened.error());
        return outcome;
    }
    const int fd = *opened;
    auto fail = [&](std::string why, bool cancelled = false) {
        (void)platform::CloseFd(fd);
        (void)platform::RemoveFile(temp);
        outcome.error = std::move(why);
        outcome.cancelled = cancelled;
        return outcome;
    };
    const std::string url = "http://" + location;
    HttpOutcome got = client.Get(url, fd, kMaxUpdaterBytes);
    if (!got) return fail("GET " + url + ": " + got.error, got.cancelled);

    // The signature's transfer keeps showing the updater's figures and can still be cancelled.
    const HttpClient::Progress shown = client.progress();
    const Result<std::int64_t> position = platform::PositionFd(fd);
    const std::int64_t size = position ? *position : -1;
    client.SetProgress(
        [&shown, size](std::int64_t, std::int64_t) { return shown ? shown(size, size) : true; });
    std::string signature;
    HttpOutcome signed_ = client.GetText(url + ".sig", signature, kMaxSignatureBytes);
    client.SetProgress(shown);
    if (!signed_) return fail("GET " + url + ".sig: " + signed_.error, signed_.cancelled);

    // The bytes checked are seen through the descriptor that is then made executable, so
    // nothing can swap the file between the check and the start; they are mapped rather than
    // read, so an updater of any size allowed is checked without a copy of it in memory.
    {
        const Result<platform::MappedFile> content = platform::MappedFile::Map(fd);
        if (!content) return fail("cannot read " + temp + ": " + std::strerror(content.error()));
        const auto* sig = reinterpret_cast<const unsigned char*>(signature.data());
        if (!SignatureMatches(key, content->bytes(), {sig, signature.size()}))
            return fail("the updater's signature does not verify: it is not started");
    }
    const Status executable = platform::SetModeFd(fd, 0700);
    const Status closed = platform::CloseFd(fd);
    if (!closed || !executable) {
        outcome.error = "cannot finish " + temp + ": " +
                        std::strerror(closed ? executable.error() : closed.error());
        (void)platform::RemoveFile(temp);
        return outcome;
    }
    if (Status renamed = platform::RenameEntry(temp, target); !renamed) {
        outcome.error = "cannot rename " + temp + ": " + std::strerror(renamed.error());
        (void)platform::RemoveFile(temp);
        return outcome;
    }
    outcome.ok = true;
    outcome.path = target;
    return outcome;
}

Status StartUpdater(const std::string& path, const QString& dataFolder) {
    return platform::SpawnDetached(path, {}, QFile::encodeName(dataFolder).toStdString());
}

}  // namespace hx::tools
