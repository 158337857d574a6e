#pragma once

#include <functional>

namespace hx::mainwin::run {

// The kinds of long work the main window does on its own thread.
enum class WorkKind { None, Backup, Restore, Decryption };

// One piece of long work at a time. A backup run, a restore and a decryption all pump events
// while they work, so a command, a timer or a button could start another one inside the first
// (also while a check question is up) and re-enter the engine with its shared state. Work
// holds a pass from its very start to its end; a start while another pass is held is ignored.
class RunGate {
public:
    // Held for the length of the work; an empty pass means the start was refused.
    class Pass {
    public:
        Pass(Pass&& other) noexcept : gate_(other.gate_) { other.gate_ = nullptr; }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        Pass& operator=(Pass&&) = delete;
        ~Pass();
        explicit operator bool() const { return gate_ != nullptr; }

    private:
        friend class RunGate;
        explicit Pass(RunGate* gate) : gate_(gate) {}
        RunGate* gate_;
    };

    // How the cancel command stops the work: it raises the flag every loop of the work polls.
    explicit RunGate(std::function<void()> cancel) : cancel_(std::move(cancel)) {}

    [[nodiscard]] Pass Enter(WorkKind kind);
    bool Busy() const { return current_ != WorkKind::None; }
    WorkKind Current() const { return current_; }

    // The cancel command: stops whatever work holds the gate (a later start clears the flag).
    void Cancel() { cancel_(); }

    // A close asked for while work holds the gate: the work is cancelled and `closeAgain` is
    // called once it has ended, so the close comes after it. False when no work is busy, so the
    // close may go ahead now.
    bool PostponeClose(std::function<void()> closeAgain);

private:
    void Leave();

    std::function<void()> cancel_;
    std::function<void()> closeAgain_;
    WorkKind current_ = WorkKind::None;
};

}  // namespace hx::mainwin::run
