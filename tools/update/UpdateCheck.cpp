#include "tools/update/UpdateCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "tools/update/HttpClient.h"

namespace hx::tools {

namespace {

// A host[:port] and nothing that could turn the address into another one.
bool PlainHost(const std::string& host) {
    if (host.empty()) return false;
    for (unsigned char c : host) {
        if (c <= ' ' || c == 0x7f || c == '/' || c == '@' || c == '?' || c == '#' || c == '\\')
            return false;
    }
    return true;
}

std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

}  // namespace

std::string VersionFileUrl(const std::string& updateHost) {
    return "http://" + updateHost + kVersionFilePath;
}

UpdateCheckOutcome CheckForUpdate(HttpClient& client, const std::string& updateHost,
                                  const QString& dataFolder,
                                  const std::function<void(std::int64_t)>& announcedLength) {
    UpdateCheckOutcome outcome;
    if (!PlainHost(updateHost)) {
        outcome.error = "UpdateHost is empty or not a host[:port]: \"" + updateHost + "\"";
        return outcome;
    }
    const std::string folder = QFile::encodeName(dataFolder).toStdString();
    ::mkdir(folder.c_str(), 0700);
    const std::string local = folder + kVersionFileName;
    const std::string url = VersionFileUrl(updateHost);
    // The local copy is there from the first check on, if empty until one succeeds.
    if (const int made = ::open(local.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600); made >= 0)
        ::close(made);

    HttpOutcome head = client.Head(url);
    if (!head) {
        outcome.cancelled = head.cancelled;
        outcome.error = "HEAD " + url + ": " + head.error;
        return outcome;
    }
    if (announcedLength) announcedLength(head.contentLength);

    // The new text goes to a private temporary file first: a failed or cut transfer leaves the
    // last good copy, and a shorter text leaves nothing of a longer one.
    std::string temp = local + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        outcome.error = SystemError("cannot create " + temp);
        return outcome;
    }
    HttpOutcome get = client.Get(url, fd, kMaxVersionFileBytes);
    std::string bytes;
    bool read = get.ok;
    if (read) {
        char buffer[8192];
        off_t at = 0;
        for (;;) {
            const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                outcome.error = SystemError("cannot read " + temp);
                read = false;
            }
            if (n <= 0) break;
            bytes.append(buffer, static_cast<size_t>(n));
            at += n;
        }
    }
    const bool closed = ::close(fd) == 0;
    if (!get) {
        outcome.cancelled = get.cancelled;
        outcome.error = "GET " + url + ": " + get.error;
    } else if (read && !closed) {
        outcome.error = SystemError("cannot write " + temp);
        read = false;
    }
    if (!read || ::rename(temp.c_str(), local.c_str()) != 0) {
        if (read) outcome.error = SystemError("cannot replace " + local);
        ::unlink(temp.c_str());
        return outcome;
    }
    outcome.file = ParseVersionFile(bytes);
    if (!outcome.file)
        outcome.error = "the version file's first line is not a number, or it is not text";
    return outcome;
}

}  // namespace hx::tools
