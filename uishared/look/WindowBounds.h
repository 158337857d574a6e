#pragma once

class QWidget;

// A top-level window's place as the settings keep it: the top-left corner of its frame on the
// screen and the size inside the frame. What is saved is what is restored, so a window that a
// window manager frames opens where it closed, restart after restart.
namespace hx::uishared::look {

struct WindowBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

WindowBounds CaptureWindowBounds(const QWidget& window);

// A window of a fixed size stays one, at the given size.
void ApplyWindowBounds(QWidget& window, const WindowBounds& bounds);

}  // namespace hx::uishared::look
