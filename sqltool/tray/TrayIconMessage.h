#pragma once

namespace hx::sqltool {

// Buttons as the click machine numbers them (the delayed click carries the number).
enum class TrayButton { Left = 0, Right = 1, Middle = 2 };

// What the icon core hands to its message handler, in the order the user caused it.
struct TrayIconMessage {
    enum Kind {
        LeftDown,
        LeftUp,
        LeftDouble,
        RightDown,
        RightUp,
        MiddleDown,
        MiddleUp,
        Click,  // the delayed single click of `button`
    };

    Kind kind;
    TrayButton button = TrayButton::Left;
    // The second press of a double click, handed over after the double click itself: it is
    // handled as a press but never counts towards a click.
    bool secondPress = false;
};

}  // namespace hx::sqltool
