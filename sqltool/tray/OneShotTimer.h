#pragma once

#include <QTimer>
#include <functional>

namespace hx::sqltool {

// A timer that fires once; the click machine waits on it, and tests fire it by hand.
class OneShotTimer {
public:
    virtual ~OneShotTimer() = default;
    // Starts it afresh (a running wait is replaced); `fired` runs once after `ms`.
    virtual void Start(int ms, std::function<void()> fired) = 0;
    virtual void Stop() = 0;
};

class QtOneShotTimer : public OneShotTimer {
public:
    QtOneShotTimer();
    void Start(int ms, std::function<void()> fired) override;
    void Stop() override { timer_.stop(); }

private:
    QTimer timer_;
    std::function<void()> fired_;
};

}  // namespace hx::sqltool
