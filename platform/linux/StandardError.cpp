#include "platform/StandardError.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace hx::platform {

namespace {

std::atomic<int> firstFailure{0};

}  // namespace

void WriteStandardError(std::string_view line) {
    std::string text(line);
    text += '\n';
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            int none = 0;
            // A standard error closed at the start was closed on purpose: no line was wanted.
            if (error != EBADF) firstFailure.compare_exchange_strong(none, error);
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

int TakeStandardErrorFailure() {
    return firstFailure.exchange(0);
}

}  // namespace hx::platform
