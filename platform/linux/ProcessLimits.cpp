#include "platform/ProcessLimits.h"

#include <dirent.h>
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>

namespace hx::platform {

namespace {

// Far more than a stack of ours ever holds, far less than the 8 MiB a thread reserves by default.
constexpr std::size_t kLimitedStackBytes = std::size_t{1} << 20;
// Each arena reserves 64 MiB of address space at its first use.
constexpr int kLimitedArenas = 2;
// Beyond this many free descriptors no count is needed.
constexpr rlim_t kPlentyOfDescriptors = 4096;

}  // namespace

void MeetLimitsAsErrors() {
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    sigemptyset(&ignored.sa_mask);
    sigaction(SIGPIPE, &ignored, nullptr);
    sigaction(SIGXFSZ, &ignored, nullptr);

    struct rlimit space {};
    if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY) return;
    mallopt(M_ARENA_MAX, kLimitedArenas);
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return;
    if (pthread_attr_setstacksize(&attributes, kLimitedStackBytes) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}

void RestoreLimitSignals() {
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
}

std::optional<unsigned> FreeDescriptors() {
    struct rlimit files {};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY ||
        files.rlim_cur >= kPlentyOfDescriptors) {
        return std::nullopt;
    }
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return errno == EMFILE || errno == ENFILE ? std::optional<unsigned>(0) : std::nullopt;
    rlim_t open = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') ++open;
    }
    closedir(dir);
    if (open > 0) --open;  // the listing's own
    return open >= files.rlim_cur ? 0u : static_cast<unsigned>(files.rlim_cur - open);
}

}  // namespace hx::platform
