#include "platform/Spawn.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/ProcessLimits.h"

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

// In the program's own process: the standard descriptors only, our signal mask undone.
[[noreturn]] void RunProgram(char** argv, const std::string& folder, int reportFd) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    RestoreLimitSignals();
    if (!folder.empty() && chdir(folder.c_str()) != 0) Fail(reportFd, errno);
    CloseInherited(reportFd);
    execvp(argv[0], argv);
    Fail(reportFd, errno);
}

// The watcher: holds nothing of ours, waits for the program and writes its wait status.
[[noreturn]] void WatchProgram(char** argv, const std::string& folder, int reportFd, int endFd) {
    // A child handler copied from our process must not reap the program before the watcher.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(SIGCHLD, &byDefault, nullptr);
    const pid_t program = fork();
    if (program < 0) Fail(reportFd, errno);
    if (program == 0) {
        close(endFd);
        RunProgram(argv, folder, reportFd);
    }
    close(reportFd);
    CloseInherited(endFd);
    // Nobody may read the status any more: the write then fails instead of killing.
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignored, nullptr);
    int status = 0;
    while (waitpid(program, &status, 0) < 0) {
        if (errno != EINTR) _exit(1);
    }
    (void)!write(endFd, &status, sizeof status);
    _exit(0);
}

// `end`: the pipe the watcher writes the program's end to; none: nobody watches it.
Status Start(const std::string& program, const std::vector<std::string>& arguments,
             const std::string& folder, const int* end) {
    if (program.empty()) return Status::Error(ENOENT);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // The program's process writes its errno here when it cannot start the program; a
    // successful exec closes the pipe without a word.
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
        // A first process, gone at once, so that the program (and its watcher) are no
        // children of ours and stay when we end: nothing is left to reap.
        close(report[0]);
        if (end) close(end[0]);
        setsid();
        const pid_t next = fork();
        if (next < 0) Fail(report[1], errno);
        if (next > 0) _exit(0);
        if (end) WatchProgram(argv.data(), folder, report[1], end[1]);
        RunProgram(argv.data(), folder, report[1]);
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

}  // namespace

Status SpawnDetached(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder) {
    return Start(program, arguments, folder, nullptr);
}

Result<int> SpawnWatched(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder) {
    int end[2];
    if (pipe2(end, O_CLOEXEC) != 0) return Result<int>::Error(errno);
    const Status started = Start(program, arguments, folder, end);
    close(end[1]);
    if (!started) {
        close(end[0]);
        return started;
    }
    return end[0];
}

void DropProgramEnd(int endFd) {
    close(endFd);
}

std::optional<ProgramEnd> TakeProgramEnd(int endFd) {
    int status = 0;
    ssize_t got;
    while ((got = read(endFd, &status, sizeof status)) < 0 && errno == EINTR) {
    }
    close(endFd);
    if (got != static_cast<ssize_t>(sizeof status)) return std::nullopt;
    if (WIFSIGNALED(status)) return ProgramEnd{true, WTERMSIG(status)};
    return ProgramEnd{false, WEXITSTATUS(status)};
}

}  // namespace hx::platform
