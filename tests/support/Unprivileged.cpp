/*
 * Runs a test body with root's powers dropped. It forks a child that switches to kUnprivilegedId
 * and sends the body's result text back over a pipe. Files can be handed to that user beforehand.
 */
#include "tests/support/Unprivileged.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hx::test {

std::string RunUnprivileged(const std::function<std::string()>& body) {
    // Without root there is nothing to drop, so the body runs in this process.
    if (geteuid() != 0) return body();
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::string("pipe: ") + std::strerror(errno);
    const pid_t child = fork();
    if (child < 0) return std::string("fork: ") + std::strerror(errno);
    if (child == 0) {
        close(pipeFds[0]);
        std::string result;
        // Groups go first and the user id last: once setuid succeeds, the child has no right left
        // to change its groups.
        if (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedId) != 0 ||
            setuid(kUnprivilegedId) != 0) {
            result = std::string("cannot drop root: ") + std::strerror(errno);
        } else {
            result = body();
        }
        const char* data = result.data();
        std::size_t left = result.size();
        // Loops because one write may take only part of the text; an error stops sending whatever
        // is left.
        while (left > 0) {
            const ssize_t n = write(pipeFds[1], data, left);
            if (n <= 0) break;
            data += n;
            left -= static_cast<std::size_t>(n);
        }
        _exit(0);  // no gtest or static clean-up in the child
    }
    // The parent closes its write end so that read sees end of file once the child exits.
    close(pipeFds[1]);
    std::string result;
    char buffer[512];
    for (;;) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        result.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result += " (child ended abnormally)";
    return result;
}

void GiveToUnprivileged(const std::string& path, const std::string& parents) {
    if (geteuid() != 0) return;
    // A failure here shows as a clear EACCES in the child.
    if (chmod(parents.c_str(), 0755) != 0) return;
    if (chown(path.c_str(), kUnprivilegedId, kUnprivilegedId) != 0) return;
}

}  // namespace hx::test
