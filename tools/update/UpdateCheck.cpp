/*
 * Fetches the update server's version file into the per-user data folder and parses it.
 * CheckForUpdate first rejects a host that could change the address, makes sure the folder and a
 * local copy exist, and sends a HEAD to report the announced length. It then GETs the body into a
 * temporary file beside the copy, reads it back through the same descriptor, and renames it over
 * the copy only when the transfer, the read and the close all succeeded. Every failure after the
 * temporary file exists removes that file and returns an error with no parsed file.
 */
#include "tools/update/UpdateCheck.h"

#include <QFile>
#include <cstring>

#include "platform/FileEntries.h"
#include "platform/OpenFile.h"
#include "tools/update/HttpClient.h"

namespace hx::tools {

namespace {

// A host[:port] and nothing that could turn the address into another one.
bool PlainHost(const std::string& host) {
    if (host.empty()) return false;
    for (unsigned char c : host) {
        // Spaces, control characters and DEL end or break the address, and '/', '?', '#' and '@'
        // end the authority or add user info, so "a@b" would reach host b; any of them, or the
        // backslash, rejects the host.
        if (c <= ' ' || c == 0x7f || c == '/' || c == '@' || c == '?' || c == '#' || c == '\\')
            return false;
    }
    return true;
}

std::string SystemError(const std::string& what, int code) {
    return what + ": " + std::strerror(code);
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
    // The folder ends with "/", so the file names are simply appended; a failure to make it shows
    // when the temporary file cannot be created.
    const std::string folder = QFile::encodeName(dataFolder).toStdString();
    (void)platform::MakeFolder(folder, 0700);
    const std::string local = folder + kVersionFileName;
    const std::string url = VersionFileUrl(updateHost);
    // The local copy is there from the first check on, if empty until one succeeds.
    (void)platform::CreateFileIfMissing(local, 0600);

    HttpOutcome head = client.Head(url);
    if (!head) {
        outcome.cancelled = head.cancelled;
        outcome.error = "HEAD " + url + ": " + head.error;
        return outcome;
    }
    // Called before the GET starts, with -1 when the server gave no length.
    if (announcedLength) announcedLength(head.contentLength);

    // The new text goes to a private temporary file first: a failed or cut transfer leaves the
    // last good copy, and a shorter text leaves nothing of a longer one.
    std::string temp = local + ".XXXXXX";
    const Result<int> fd = platform::CreateTempFile(temp);
    if (!fd) {
        outcome.error = SystemError("cannot create " + temp, fd.error());
        return outcome;
    }
    HttpOutcome get = client.Get(url, *fd, kMaxVersionFileBytes);
    std::string bytes;
    bool read = get.ok;
    if (read) {
        // The bytes are read back through the descriptor that was written, so the text parsed
        // below is the one renamed into place.
        Result<std::string> content = platform::ReadAllFd(*fd);
        if (content) {
            bytes = *std::move(content);
        } else {
            outcome.error = SystemError("cannot read " + temp, content.error());
            read = false;
        }
    }
    // Closed on every path; a close error is reported only when nothing failed before it, since an
    // earlier error is already recorded.
    const Status closed = platform::CloseFd(*fd);
    if (!get) {
        outcome.cancelled = get.cancelled;
        outcome.error = "GET " + url + ": " + get.error;
    } else if (read && !closed) {
        outcome.error = SystemError("cannot write " + temp, closed.error());
        read = false;
    }
    // Ok stands in when nothing is renamed, so the error below is set only by the rename's own
    // failure.
    const Status replaced = read ? platform::RenameEntry(temp, local) : Status::Ok();
    if (!read || !replaced) {
        if (read) outcome.error = SystemError("cannot replace " + local, replaced.error());
        (void)platform::RemoveFile(temp);
        return outcome;
    }
    // A download that is not a valid version file has still replaced the copy, but the outcome
    // carries no file.
    outcome.file = ParseVersionFile(bytes);
    if (!outcome.file)
        outcome.error = "the version file's first line is not a number, or it is not text";
    return outcome;
}

}  // namespace hx::tools
