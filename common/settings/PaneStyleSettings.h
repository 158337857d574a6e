#pragma once

#include "common/settings/SettingDef.h"

// Colours and fonts of the result pane (log) and the two lists (lst); one group each.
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

}  // namespace hx::common::panestyle
