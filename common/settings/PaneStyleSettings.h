#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/settings/SettingDef.h"

// Colours and fonts of the result pane (log) and the two lists (lst); one group each.
namespace hx::common {
class SettingsChanges;
class SettingsStore;
}  // namespace hx::common

namespace hx::common::panestyle {

inline constexpr SettingDef kLogBackColor = DwordSetting(kLogWinKey, "logBackColor", 0xFF00000F);
inline constexpr SettingDef kLogFontColor = DwordSetting(kLogWinKey, "logFontColor", 0xFF000008);
inline constexpr SettingDef kLogFontSize = DwordSetting(kLogWinKey, "logFontSize", 9);
inline constexpr SettingDef kLogFontName =
    DirectTextSetting(kLogWinKey, "logFontName", "ＭＳ Ｐゴシック");
inline constexpr SettingDef kLogFontStyle = DirectTextSetting(kLogWinKey, "logFontStyle", "[]");
inline constexpr SettingDef kLstBackColor = DwordSetting(kLogWinKey, "lstBackColor", 0xFF000005);
inline constexpr SettingDef kLstFontColor = DwordSetting(kLogWinKey, "lstFontColor", 0xFF000008);
inline constexpr SettingDef kLstFontSize = DwordSetting(kLogWinKey, "lstFontSize", 9);
inline constexpr SettingDef kLstFontName =
    DirectTextSetting(kLogWinKey, "lstFontName", "ＭＳ Ｐゴシック");
inline constexpr SettingDef kLstFontStyle = DirectTextSetting(kLogWinKey, "lstFontStyle", "[]");

// One group's values: read in this order, written font colour, size, back colour, name, style.
struct StyleGroup {
    const SettingDef& backColor;
    const SettingDef& fontColor;
    const SettingDef& fontSize;
    const SettingDef& fontName;
    const SettingDef& fontStyle;
};

inline constexpr StyleGroup kPane{kLogBackColor, kLogFontColor, kLogFontSize, kLogFontName,
                                  kLogFontStyle};
inline constexpr StyleGroup kLists{kLstBackColor, kLstFontColor, kLstFontSize, kLstFontName,
                                   kLstFontStyle};

// One group's values as they are stored. Colours stay stored values (a system colour too).
struct StoredStyle {
    std::uint32_t backColour = 0;
    std::uint32_t fontColour = 0;
    std::int32_t fontSize = 0;
    std::string fontName;
    std::string fontStyle;  // "[fsBold]", "[]", ...
};

// The group read from one snapshot in its order; empty when any of its reads fails.
std::optional<StoredStyle> ReadStyleGroup(const SettingsStore& store, const StyleGroup& group);

// The group's values in its writing order.
void AddStyleGroupChanges(const StoredStyle& style, const StyleGroup& group,
                          SettingsChanges& changes);

}  // namespace hx::common::panestyle
