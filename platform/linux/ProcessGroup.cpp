/*
 * Sets a forked child up as leader of a new session and process group, signals whole groups, and
 * names signals.
 */
#include "platform/ProcessGroup.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

#include "platform/ProcessLimits.h"

namespace hx::platform {

void PrepareGroupLeaderChild() {
    setsid();
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    RestoreLimitSignals();
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Descriptors from 3 up are marked close-on-exec, not closed; where close_range fails, each
    // number below the open-files limit (65536 when unknown) is marked one by one.
    if (syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC) != 0) {
        const long last = sysconf(_SC_OPEN_MAX);
        for (long fd = 3; fd < (last > 0 ? last : 65536); ++fd)
            fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    }
}

void SignalProcessGroup(std::int64_t group, GroupSignal signal) {
    // A negative pid reaches the whole group; 0 or less would mean this process's own group or one
    // process.
    if (group <= 0) return;
    ::kill(static_cast<pid_t>(-group), signal == GroupSignal::Kill ? SIGKILL : SIGINT);
}

std::string SignalName(int signal) {
    const char* name = sigabbrev_np(signal);
    return name ? std::string("SIG") + name : std::string();
}

}  // namespace hx::platform
