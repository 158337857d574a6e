/*
 * Enter hands out a pass whose destruction clears the running kind and then runs any close
 * postponed in the meantime.
 */
#include "mainwin/run/RunGate.h"

#include <utility>

namespace hx::mainwin::run {

RunGate::Pass::~Pass() {
    if (gate_) gate_->Leave();
}

RunGate::Pass RunGate::Enter(WorkKind kind) {
    // An empty pass never calls Leave, so a refused start leaves the running work's kind as it
    // was.
    if (Busy() || kind == WorkKind::None) return Pass(nullptr);
    current_ = kind;
    return Pass(this);
}

bool RunGate::PostponeClose(std::function<void()> closeAgain) {
    if (!Busy()) return false;
    Cancel();
    closeAgain_ = std::move(closeAgain);
    return true;
}

void RunGate::Leave() {
    current_ = WorkKind::None;
    if (auto closeAgain = std::exchange(closeAgain_, nullptr)) closeAgain();
}

}  // namespace hx::mainwin::run
