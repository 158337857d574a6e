/*
 * Reads and writes one colour and font group of the result pane or the lists. Reading runs through
 * one DirectGroupReader on the window's key and succeeds only if all five reads succeed. Writing
 * adds the five values to a caller's SettingsChanges, and the caller applies them.
 */
#include "common/settings/PaneStyleSettings.h"

#include "common/settings/DirectGroupReader.h"
#include "common/settings/SettingsChanges.h"
#include "common/settings/SettingsStore.h"

namespace hx::common::panestyle {

std::optional<StoredStyle> ReadStyleGroup(const SettingsStore& store, const StyleGroup& group) {
    // After the first failing read, every later read of the group is skipped, and the reader's
    // ok() turns false.
    DirectGroupReader reader(store.OpenKey(kLogWinKey));
    std::int32_t back = 0, colour = 0;
    StoredStyle style;
    reader.Integer(group.backColor, back);
    reader.Integer(group.fontColor, colour);
    reader.Integer(group.fontSize, style.fontSize);
    reader.Text(group.fontName, style.fontName);
    reader.Text(group.fontStyle, style.fontStyle);
    // A partly read group is dropped whole, so the caller never mixes stored and default values.
    if (!reader.ok()) return std::nullopt;
    // Colours are read as signed 32-bit integers and kept as the same bits unsigned. For example,
    // a stored -16777201 becomes 0xFF00000F.
    style.backColour = static_cast<std::uint32_t>(back);
    style.fontColour = static_cast<std::uint32_t>(colour);
    return style;
}

void AddStyleGroupChanges(const StoredStyle& style, const StyleGroup& group,
                          SettingsChanges& changes) {
    // The values are written font colour, size, back colour, name, style, which is not the reading
    // order. The colours go back to signed with their bits unchanged.
    changes.WriteDirectInteger(group.fontColor, static_cast<std::int32_t>(style.fontColour));
    changes.WriteDirectInteger(group.fontSize, style.fontSize);
    changes.WriteDirectInteger(group.backColor, static_cast<std::int32_t>(style.backColour));
    changes.WriteText(group.fontName, style.fontName);
    changes.WriteText(group.fontStyle, style.fontStyle);
}

}  // namespace hx::common::panestyle
