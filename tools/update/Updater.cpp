#include "tools/update/Updater.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>
#include <vector>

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

bool ReadAll(int fd, std::vector<unsigned char>& bytes) {
    unsigned char buffer[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.insert(bytes.end(), buffer, buffer + n);
        at += n;
    }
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
    ::mkdir(folder.c_str(), 0700);
    const std::string target = folder + kUpdaterFileName;
    // An older updater must not outlive a failed download and be taken for the new one.
    ::unlink(target.c_str());

    std::string temp = target + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        outcome.error = "cannot create " + temp + ": " + std::strerror(errno);
        return outcome;
    }
    auto fail = [&](std::string why, bool cancelled = false) {
        ::close(fd);
        ::unlink(temp.c_str());
        outcome.error = std::move(why);
        outcome.cancelled = cancelled;
        return outcome;
    };
    const std::string url = "http://" + location;
    HttpOutcome got = client.Get(url, fd, kMaxUpdaterBytes);
    if (!got) return fail("GET " + url + ": " + got.error, got.cancelled);

    // The signature's transfer keeps showing the updater's figures and can still be cancelled.
    const HttpClient::Progress shown = client.progress();
    const std::int64_t size = ::lseek(fd, 0, SEEK_CUR);
    client.SetProgress(
        [&shown, size](std::int64_t, std::int64_t) { return shown ? shown(size, size) : true; });
    std::string signature;
    HttpOutcome signed_ = client.GetText(url + ".sig", signature, kMaxSignatureBytes);
    client.SetProgress(shown);
    if (!signed_) return fail("GET " + url + ".sig: " + signed_.error, signed_.cancelled);

    // The bytes checked are read back through the descriptor that is then made executable, so
    // nothing can swap the file between the check and the start.
    std::vector<unsigned char> bytes;
    if (!ReadAll(fd, bytes)) return fail("cannot read " + temp + ": " + std::strerror(errno));
    const auto* sig = reinterpret_cast<const unsigned char*>(signature.data());
    if (!SignatureMatches(key, bytes, {sig, signature.size()}))
        return fail("the updater's signature does not verify: it is not started");
    const bool executable = ::fchmod(fd, 0700) == 0;
    if (::close(fd) != 0 || !executable) {
        outcome.error = "cannot finish " + temp + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return outcome;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        outcome.error = "cannot rename " + temp + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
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
