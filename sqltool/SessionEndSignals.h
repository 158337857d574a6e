#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace hx::sqltool {

// SIGTERM and SIGHUP are how a session end or `kill` asks a program to go. While an instance
// lives, either signal calls `onEnd` on the event loop (a signal handler itself may do
// almost nothing safely, so it only wakes the loop).
class SessionEndSignals : public QObject {
public:
    explicit SessionEndSignals(std::function<void()> onEnd, QObject* parent = nullptr);
    ~SessionEndSignals() override;

private:
    std::function<void()> onEnd_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace hx::sqltool
