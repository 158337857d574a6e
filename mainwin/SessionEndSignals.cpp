/*
 * Turns SIGTERM and SIGHUP into a call on the Qt event loop. The handler writes one byte to a
 * non-blocking pipe, and a socket notifier on the read end drains it and calls the callback. The
 * destructor restores the default actions.
 */
#include "mainwin/SessionEndSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace hx::mainwin {

namespace {

int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    // Only a write happens in the handler; errno is saved and restored so the interrupted code
    // keeps its own value.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request; nothing more is needed.
    (void)!::write(signalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

SessionEndSignals::SessionEndSignals(std::function<void()> onSignal)
    : onSignal_(std::move(onSignal)) {
    // The pipe is shared by every instance and made once; if it cannot be made, no notifier or
    // handler is installed.
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Drains the whole non-blocking pipe, so several signals before the loop runs give one
        // callback.
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        if (onSignal_) onSignal_();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

SessionEndSignals::~SessionEndSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

}  // namespace hx::mainwin
