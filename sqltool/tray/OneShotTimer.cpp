/*
 * Backs OneShotTimer with a single-shot QTimer; Start stores the callback and restarts the timer,
 * so a later Start replaces both.
 */
#include "sqltool/tray/OneShotTimer.h"

namespace hx::sqltool {

QtOneShotTimer::QtOneShotTimer() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (fired_) fired_();
    });
}

void QtOneShotTimer::Start(int ms, std::function<void()> fired) {
    fired_ = std::move(fired);
    timer_.start(ms);
}

}  // namespace hx::sqltool
