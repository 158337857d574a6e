#include "uishared/look/StoredColour.h"

#include <array>

namespace hx::uishared::look {

namespace {

using Role = QPalette::ColorRole;

// The desktop colour slots by index, as the stored values number them, and the palette role
// that plays the same part in a Qt window. Index 25 has no slot.
constexpr std::array<std::optional<Role>, 31> kSystemRoles = {
    Role::Button,           // 0 scroll bar
    Role::Window,           // 1 desktop
    Role::Highlight,        // 2 active caption
    Role::Mid,              // 3 inactive caption
    Role::Window,           // 4 menu
    Role::Base,             // 5 window background
    Role::Shadow,           // 6 window frame
    Role::WindowText,       // 7 menu text
    Role::Text,             // 8 window text
    Role::HighlightedText,  // 9 caption text
    Role::Window,           // 10 active border
    Role::Window,           // 11 inactive border
    Role::Mid,              // 12 application workspace
    Role::Highlight,        // 13 highlight
    Role::HighlightedText,  // 14 highlighted text
    Role::Button,           // 15 button face
    Role::Dark,             // 16 button shadow
    Role::PlaceholderText,  // 17 grey text
    Role::ButtonText,       // 18 button text
    Role::WindowText,       // 19 inactive caption text
    Role::Light,            // 20 button highlight
    Role::Shadow,           // 21 dark 3-D shadow
    Role::Midlight,         // 22 3-D light
    Role::ToolTipText,      // 23 info text
    Role::ToolTipBase,      // 24 info background
    std::nullopt,           // 25
    Role::Link,             // 26 hot-tracked item
    Role::Highlight,        // 27 active caption gradient
    Role::Mid,              // 28 inactive caption gradient
    Role::Highlight,        // 29 menu highlight
    Role::Window,           // 30 menu bar
};

}  // namespace

std::optional<QPalette::ColorRole> SystemColourRole(std::uint32_t index) {
    if (index >= kSystemRoles.size()) return std::nullopt;
    return kSystemRoles[index];
}

QColor ColourFromStored(std::uint32_t value, const QPalette& palette,
                        QPalette::ColorRole fallback) {
    if (IsSystemColour(value)) {
        std::optional<Role> role = SystemColourRole(value & 0x00FFFFFFu);
        return palette.color(role.value_or(fallback));
    }
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

std::uint32_t StoredFromColour(const QColor& colour) {
    QColor rgb = colour.toRgb();
    return static_cast<std::uint32_t>(rgb.red()) | (static_cast<std::uint32_t>(rgb.green()) << 8) |
           (static_cast<std::uint32_t>(rgb.blue()) << 16);
}

}  // namespace hx::uishared::look
