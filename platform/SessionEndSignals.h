#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace hx::platform {

// SIGTERM and SIGHUP are how a session end or `kill` asks a program to go. While an instance
// lives, either signal calls `onEnd` later on the thread that made it, from its event loop or
// from the event pumping of a run, where a window can close cleanly: the handler itself only
// writes a byte to a pipe, as a handler may do almost nothing safely. Signals that come before
// the loop looks call `onEnd` once. One instance at a time; its end restores the default
// actions. Without a pipe (none could be made) the signals keep their default actions.
class SessionEndSignals {
public:
    explicit SessionEndSignals(std::function<void()> onEnd);
    ~SessionEndSignals();
    SessionEndSignals(const SessionEndSignals&) = delete;
    SessionEndSignals& operator=(const SessionEndSignals&) = delete;

private:
    std::function<void()> onEnd_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace hx::platform
