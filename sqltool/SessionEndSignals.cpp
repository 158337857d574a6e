/*
 * Turns SIGTERM and SIGHUP into a call on the event loop through a self-pipe. The handler only
 * writes a byte, and a socket notifier on the read end drains the pipe and calls the callback.
 */
#include "sqltool/SessionEndSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace hx::sqltool {

namespace {

int wakeFds[2] = {-1, -1};

void Wake(int) {
    // errno is kept because write may change it under the code the signal interrupted.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(wakeFds[1], &byte, 1);
    errno = saved;
}

}  // namespace

SessionEndSignals::SessionEndSignals(std::function<void()> onEnd, QObject* parent)
    : QObject(parent), onEnd_(std::move(onEnd)) {
    // If the pipe cannot be made, no handler is installed and both signals keep their default
    // action.
    if (pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // The read end is non-blocking, so this loop empties the pipe and stops when nothing is
        // left.
        while (read(wakeFds[0], bytes, sizeof bytes) > 0) {
        }
        if (onEnd_) onEnd_();
    });
    struct sigaction action {};
    action.sa_handler = Wake;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

SessionEndSignals::~SessionEndSignals() {
    // Handlers go back to their defaults before the pipe closes, so Wake never writes to a closed
    // descriptor.
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    delete notifier_;
    for (int& fd : wakeFds) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

}  // namespace hx::sqltool
