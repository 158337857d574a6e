#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/settings/SettingDef.h"

// Where the main window and its tool windows are, and their columns.
namespace hx::common {
class SettingsStore;
}

namespace hx::common::layout {

// The main window's layout (section Window).
inline constexpr SettingDef kMainHeight = NumberSetting(kWindowKey, "MainHeight", "567");
inline constexpr SettingDef kMainLeft = NumberSetting(kWindowKey, "MainLeft", "0");
inline constexpr SettingDef kMainTop = NumberSetting(kWindowKey, "MainTop", "0");
inline constexpr SettingDef kMainWidth = NumberSetting(kWindowKey, "MainWidth", "700");
inline constexpr SettingDef kColumn0 = NumberSetting(kWindowKey, "Column(0)", "135");
inline constexpr SettingDef kColumn1 = NumberSetting(kWindowKey, "Column(1)", "660");
inline constexpr SettingDef kColumn2 = NumberSetting(kWindowKey, "Column(2)", "52");
inline constexpr SettingDef kColumn3 = NumberSetting(kWindowKey, "Column(3)", "660");
inline constexpr SettingDef kColumn4 = NumberSetting(kWindowKey, "Column(4)", "144");
inline constexpr SettingDef kColumn5 = NumberSetting(kWindowKey, "Column(5)", "660");
inline constexpr SettingDef kColumn6 = NumberSetting(kWindowKey, "Column(6)", "535");
inline constexpr SettingDef kColumn7 = NumberSetting(kWindowKey, "Column(7)", "346");
inline constexpr SettingDef kColumn8 = NumberSetting(kWindowKey, "Column(8)", "50");
inline constexpr SettingDef kColumn9 = NumberSetting(kWindowKey, "Column(9)", "105");
inline constexpr SettingDef kColumn10 = NumberSetting(kWindowKey, "Column(10)", "119");
inline constexpr SettingDef kColumn11 = NumberSetting(kWindowKey, "Column(11)", "346");
inline constexpr SettingDef kColumn12 = NumberSetting(kWindowKey, "Column(12)", "118");
inline constexpr SettingDef kColumn13 = NumberSetting(kWindowKey, "Column(13)", "60");
inline constexpr SettingDef kColumn14 = NumberSetting(kWindowKey, "Column(14)", "110");
inline constexpr SettingDef kViewmode = NumberSetting(kWindowKey, "Viewmode", "4");
inline constexpr SettingDef kMainTab = NumberSetting(kWindowKey, "MainTab", "1");
// Tool windows' places (direct key Window).
inline constexpr SettingDef kMTBar1Top = PlaceSetting(kWindowKey, "MTBar1Top");
inline constexpr SettingDef kMTBar1Left = PlaceSetting(kWindowKey, "MTBar1Left");
inline constexpr SettingDef kSedToolHeight = PlaceSetting(kWindowKey, "SedToolHeight");
inline constexpr SettingDef kSedToolWidth = PlaceSetting(kWindowKey, "SedToolWidth");
inline constexpr SettingDef kSedToolTop = PlaceSetting(kWindowKey, "SedToolTop");
inline constexpr SettingDef kSedToolLeft = PlaceSetting(kWindowKey, "SedToolLeft");
inline constexpr SettingDef kColumn20 = PlaceSetting(kWindowKey, "Column(20)");
inline constexpr SettingDef kColumn21 = PlaceSetting(kWindowKey, "Column(21)");
inline constexpr SettingDef kColumn22 = PlaceSetting(kWindowKey, "Column(22)");
inline constexpr SettingDef kColumn23 = PlaceSetting(kWindowKey, "Column(23)");
inline constexpr SettingDef kColumn24 = PlaceSetting(kWindowKey, "Column(24)");
inline constexpr SettingDef kColumn25 = PlaceSetting(kWindowKey, "Column(25)");
inline constexpr SettingDef kDelTop = PlaceSetting(kWindowKey, "DelTop");
inline constexpr SettingDef kDelLeft = PlaceSetting(kWindowKey, "DelLeft");
inline constexpr SettingDef kDelTBar1Top = PlaceSetting(kWindowKey, "DelTBar1Top");
inline constexpr SettingDef kDelTBar1Left = PlaceSetting(kWindowKey, "DelTBar1Left");
inline constexpr SettingDef kClipTop = PlaceSetting(kWindowKey, "ClipTop");
inline constexpr SettingDef kClipLeft = PlaceSetting(kWindowKey, "ClipLeft");

// The section's Column(0) to Column(14): pane sizes and list columns.
inline constexpr std::array<SettingDef, 15> kColumns{
    kColumn0, kColumn1, kColumn2,  kColumn3,  kColumn4,  kColumn5,  kColumn6, kColumn7,
    kColumn8, kColumn9, kColumn10, kColumn11, kColumn12, kColumn13, kColumn14};

// The generation explorer's columns.
inline constexpr std::array<SettingDef, 6> kSedToolColumns{kColumn20, kColumn21, kColumn22,
                                                           kColumn23, kColumn24, kColumn25};

// The main window's layout as the settings keep it: the window's bounds, the heights and
// widths of the two lists and the result pane, the first status panel's width and the list
// column widths (`Column(0)` to `Column(14)` of section Window), and the tool bar's place
// (direct values `MTBar1Top`, `MTBar1Left` of the key Window).
struct WindowLayout {
    int MainHeight = 567, MainLeft = 0, MainTop = 0, MainWidth = 700;
    std::array<int, 15> Column{135, 660, 52,  660, 144, 660, 535, 346,
                               50,  105, 119, 346, 118, 60,  110};
    std::optional<int> toolBarTop, toolBarLeft;
};

// Reads the layout; a missing value gives its default, a missing `MTBar1Top` leaves both
// tool-bar values out and a missing `MTBar1Left` only the second.
WindowLayout ReadWindowLayout(const SettingsStore& store);

// Writes the layout in one step; `patternFile`, when given, as `PatFile` of section Settings.
void WriteWindowLayout(SettingsStore& store, const WindowLayout& layout,
                       const std::optional<std::string>& patternFile);

}  // namespace hx::common::layout
