#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>
#include <optional>

// Colours as the settings store keeps them: 0x00BBGGRR for a colour given by its parts, or
// 0xFF000000 plus the index of a system colour, which stands for whatever the desktop's palette
// gives that role now. Stored values are kept exactly as read; they become Qt colours only for
// display.
namespace hx::uishared::look {

// The palette role of a system colour index (5 the window background, 8 the window text, 15 the
// button face, ...); empty for an index no role stands for.
std::optional<QPalette::ColorRole> SystemColourRole(std::uint32_t index);

// Whether the value names a system colour (its top byte is 0xFF).
constexpr bool IsSystemColour(std::uint32_t value) {
    return (value >> 24) == 0xFF;
}

// The colour to show for a stored value. A system colour comes from `palette`; an index no role
// stands for gives the palette's `fallback` role, the look a control has by default. Any other
// value is 0x00BBGGRR; its top byte is ignored.
QColor ColourFromStored(std::uint32_t value, const QPalette& palette, QPalette::ColorRole fallback);

// The stored value of a colour given by its parts (0x00BBGGRR); alpha is not kept.
std::uint32_t StoredFromColour(const QColor& colour);

}  // namespace hx::uishared::look
