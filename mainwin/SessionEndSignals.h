#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace hx::mainwin {

// SIGTERM and SIGHUP are how a session end or `kill` asks the program to go. The handler only
// writes a byte to a pipe; the callback runs later on the window's thread, from the event
// loop or from the event pumping of a run, where the window can close cleanly.
class SessionEndSignals : public QObject {
    Q_OBJECT
public:
    explicit SessionEndSignals(std::function<void()> onSignal);
    ~SessionEndSignals() override;

private:
    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace hx::mainwin
