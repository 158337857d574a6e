#pragma once

#include <QIcon>
#include <QString>
#include <functional>

#include "sqltool/tray/OneShotTimer.h"
#include "sqltool/tray/TrayArea.h"

namespace hx::sqltool::testing {

// A notification area that records what it was asked and reports the clicks a test makes.
class FakeTrayArea : public TrayArea {
public:
    bool available = true;
    bool shown = false;
    QIcon icon;
    QString tip;
    int calls = 0;  // every Show and Hide

    bool Available() const override { return available; }
    void Show(const QIcon& i, const QString& t) override {
        ++calls;
        shown = true;
        icon = i;
        tip = t;
    }
    void Hide() override {
        ++calls;
        shown = false;
    }
    QRect Geometry() const override { return shown && available ? QRect(0, 0, 22, 22) : QRect(); }

    bool docked() const { return shown && available; }
    void Click(TrayActivity activity) { Report(activity); }
};

// A click timer that fires only when the test says so.
class FakeOneShotTimer : public OneShotTimer {
public:
    int startedMs = -1;  // the wait of the running start, -1 when stopped
    int starts = 0;

    void Start(int ms, std::function<void()> fired) override {
        startedMs = ms;
        ++starts;
        fired_ = std::move(fired);
    }
    void Stop() override { startedMs = -1; }
    bool running() const { return startedMs >= 0; }
    void Fire() {
        if (!running()) return;
        startedMs = -1;
        if (fired_) fired_();
    }

private:
    std::function<void()> fired_;
};

}  // namespace hx::sqltool::testing
