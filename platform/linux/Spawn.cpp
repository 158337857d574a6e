#include "platform/Spawn.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace hx::platform {

namespace {

// Only async-signal-safe calls from here on: the caller may run other threads.
[[noreturn]] void Fail(int reportFd, int error) {
    (void)!write(reportFd, &error, sizeof error);
    _exit(127);
}

// Closes every descriptor from 3 up except `keep`.
void CloseInherited(int keep) {
    bool done = true;
    if (keep > 3 && syscall(SYS_close_range, 3u, static_cast<unsigned>(keep - 1), 0u) != 0) {
        done = false;
    }
    if (syscall(SYS_close_range, static_cast<unsigned>(keep + 1), ~0u, 0u) != 0) done = false;
    if (done) return;
    const long last = sysconf(_SC_OPEN_MAX);
    for (long fd = 3; fd < (last > 0 ? last : 65536); ++fd) {
        if (fd != keep) close(static_cast<int>(fd));
    }
}

}  // namespace

Status SpawnDetached(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder) {
    if (program.empty()) return Status::Error(ENOENT);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // The grandchild writes its errno here when it cannot start the program; a successful
    // exec closes the pipe without a word.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return Status::Error(errno);
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return Status::Error(error);
    }
    if (child == 0) {
        close(report[0]);
        setsid();
        const pid_t grandchild = fork();
        if (grandchild < 0) Fail(report[1], errno);
        if (grandchild > 0) _exit(0);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (!folder.empty() && chdir(folder.c_str()) != 0) Fail(report[1], errno);
        CloseInherited(report[1]);
        execvp(argv[0], argv.data());
        Fail(report[1], errno);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error)) return Status::Error(error);
    return Status::Ok();
}

}  // namespace hx::platform
