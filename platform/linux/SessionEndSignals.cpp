/*
 * Turns SIGTERM and SIGHUP into a call of onEnd on the Qt event loop through a self-pipe: the
 * handler only writes a byte, and a notifier on the read end drains it and calls onEnd.
 */
#include "platform/SessionEndSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace hx::platform {

namespace {

int wakePipe[2] = {-1, -1};

void Wake(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request; nothing more is needed.
    (void)!::write(wakePipe[1], &byte, 1);
    errno = saved;
}

void SetAction(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

}  // namespace

SessionEndSignals::SessionEndSignals(std::function<void()> onEnd) : onEnd_(std::move(onEnd)) {
    // Without the pipe no handler is installed, and the destructor, finding no notifier, changes
    // nothing.
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(wakePipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        char bytes[16];
        // Draining every byte lets several signals that arrive before the loop wakes give one
        // call.
        while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
        }
        if (onEnd_) onEnd_();
    });
    SetAction(Wake);
}

SessionEndSignals::~SessionEndSignals() {
    if (!notifier_) return;
    // The default action returns before the pipe closes, so no handler writes to a closed
    // descriptor.
    SetAction(SIG_DFL);
    notifier_.reset();
    for (int& fd : wakePipe) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace hx::platform
