#pragma once

#include <QtGlobal>
#include <cstdint>
#include <functional>

#include "sqltool/tray/TrayIconMessage.h"

namespace hx::sqltool {

class OneShotTimer;

// The click machine of the icon and its tooltip colours. Colours are stored values
// (0x00BBGGRR, or 0xFF000000 + a system colour index); tray hosts draw their own tooltips,
// so they are kept for the form's sake and never applied.
class TCustomToolTipStyle {
public:
    // `send` delivers a message at once, `post` after the current one is done; `timer` is
    // the click timer and `doubleClickTime` gives its wait in milliseconds.
    TCustomToolTipStyle(std::function<void(const TrayIconMessage&)> send,
                        std::function<void(const TrayIconMessage&)> post, OneShotTimer& timer,
                        std::function<int()> doubleClickTime);
    virtual ~TCustomToolTipStyle() = default;

    // Sees every message before the icon's handler does.
    void HandleMessage(const TrayIconMessage& message);
    // Copies `UseDefault` and the background colour; the text colour stays.
    void Assign(const TCustomToolTipStyle& other);

    bool CheckSingleDoubleClick = true;
    bool UseDefault = true;
    std::uint32_t TextColor = 0xFF000008;  // the window-text colour
    std::uint32_t BackGroundColor = 0;

    bool clickPending() const { return clickPending_; }

private:
    void ButtonUp(TrayButton button);
    void Click(TrayButton button);
    void DoubleClick(TrayButton button);
    void TimerFired();

    std::function<void(const TrayIconMessage&)> send_;
    std::function<void(const TrayIconMessage&)> post_;
    OneShotTimer& timer_;
    std::function<int()> doubleClickTime_;
    bool down_[3] = {false, false, false};
    bool clickPending_ = false;
};

// The published face: `UseDefault`, and the two colours by index (1 background, 2 text).
class TToolTipStyle : public TCustomToolTipStyle {
public:
    using TCustomToolTipStyle::TCustomToolTipStyle;

    std::uint32_t GetByIndex(int index) const;
    void SetByIndex(int index, std::uint32_t value);
};

}  // namespace hx::sqltool
