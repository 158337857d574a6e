/*
 * Implements the icon's click machine and the colour access by index. A press marks its button
 * down unless it is a double click's second press. A release either clicks at once or, with
 * CheckSingleDoubleClick set, starts one wait of the double-click time. When the wait ends, the
 * first button held, in left, right, middle order, gets a Click through `send_`. A left double
 * click clears the wait and the button, then posts the flagged second press through `post_`.
 */
#include "sqltool/tray/TToolTipStyle.h"

#include "sqltool/tray/OneShotTimer.h"

namespace hx::sqltool {

namespace {

// Gives the button's number, 0 to 2, used to index `down_` and the press table below.
int Index(TrayButton button) {
    return static_cast<int>(button);
}

}  // namespace

TCustomToolTipStyle::TCustomToolTipStyle(std::function<void(const TrayIconMessage&)> send,
                                         std::function<void(const TrayIconMessage&)> post,
                                         OneShotTimer& timer, std::function<int()> doubleClickTime)
    : send_(std::move(send)),
      post_(std::move(post)),
      timer_(timer),
      doubleClickTime_(std::move(doubleClickTime)) {}

void TCustomToolTipStyle::HandleMessage(const TrayIconMessage& message) {
    switch (message.kind) {
        case TrayIconMessage::LeftDown:
        case TrayIconMessage::RightDown:
        case TrayIconMessage::MiddleDown:
            // A flagged second press leaves the button up, so the release after a double click
            // finds nothing down and its wait sends no Click.
            if (!message.secondPress) down_[Index(message.button)] = true;
            break;
        case TrayIconMessage::LeftUp:
        case TrayIconMessage::RightUp:
        case TrayIconMessage::MiddleUp:
            ButtonUp(message.button);
            break;
        case TrayIconMessage::LeftDouble:
            DoubleClick(message.button);
            break;
        case TrayIconMessage::Click:
            break;
    }
}

void TCustomToolTipStyle::Assign(const TCustomToolTipStyle& other) {
    UseDefault = other.UseDefault;
    BackGroundColor = other.BackGroundColor;
}

void TCustomToolTipStyle::ButtonUp(TrayButton button) {
    if (!CheckSingleDoubleClick) {
        Click(button);
        return;
    }
    // A release waits a double-click time for a second click. The release that follows a
    // double click starts a wait too, which then finds no button down.
    if (clickPending_) return;
    clickPending_ = true;
    timer_.Start(doubleClickTime_(), [this] { TimerFired(); });
}

void TCustomToolTipStyle::TimerFired() {
    timer_.Stop();
    if (!clickPending_) return;
    // With left and right both down, only left gets the Click; right stays marked until a later
    // wait or release clears it. With none down, Click(Middle) sends nothing but still ends the
    // wait.
    if (down_[Index(TrayButton::Left)]) {
        Click(TrayButton::Left);
    } else if (down_[Index(TrayButton::Right)]) {
        Click(TrayButton::Right);
    } else {
        Click(TrayButton::Middle);
    }
}

void TCustomToolTipStyle::Click(TrayButton button) {
    // Read before clearing: the pending state and the button are reset in every case, but a Click
    // goes out only for a button that had a counted press.
    const bool wasDown = down_[Index(button)];
    clickPending_ = false;
    down_[Index(button)] = false;
    if (wasDown) send_(TrayIconMessage{TrayIconMessage::Click, button});
}

void TCustomToolTipStyle::DoubleClick(TrayButton button) {
    clickPending_ = false;
    down_[Index(button)] = false;
    // Indexed by the button's number, so the order must stay left, right, middle as in TrayButton.
    static constexpr TrayIconMessage::Kind kPress[] = {
        TrayIconMessage::LeftDown, TrayIconMessage::RightDown, TrayIconMessage::MiddleDown};
    post_(TrayIconMessage{kPress[Index(button)], button, true});
}

// Index 1 is the background and 2 the text colour; any other index reads 0, and SetByIndex ignores
// it.
std::uint32_t TToolTipStyle::GetByIndex(int index) const {
    switch (index) {
        case 1:
            return BackGroundColor;
        case 2:
            return TextColor;
        default:
            return 0;
    }
}

void TToolTipStyle::SetByIndex(int index, std::uint32_t value) {
    if (index == 1) BackGroundColor = value;
    if (index == 2) TextColor = value;
}

}  // namespace hx::sqltool
