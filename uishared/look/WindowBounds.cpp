#include "uishared/look/WindowBounds.h"

#include <QWidget>

namespace hx::uishared::look {

WindowBounds CaptureWindowBounds(const QWidget& window) {
    // x() and y() are the frame's corner, which move() places; width() and height() the inside,
    // which resize() sets.
    return {window.x(), window.y(), window.width(), window.height()};
}

void ApplyWindowBounds(QWidget& window, const WindowBounds& bounds) {
    window.move(bounds.left, bounds.top);
    if (window.minimumSize() == window.maximumSize()) {
        window.setFixedSize(bounds.width, bounds.height);
    } else {
        window.resize(bounds.width, bounds.height);
    }
}

}  // namespace hx::uishared::look
