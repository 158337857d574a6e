#pragma once

#include <QString>
#include <array>
#include <optional>

class QMainWindow;
class QLabel;

namespace hx::common {
class SettingsStore;
}
namespace Ui {
class TFrmMain;
}

namespace hx::mainwin {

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
WindowLayout ReadWindowLayout(const common::SettingsStore& store);

// Writes the layout in one step; `patternFile`, when given, as `PatFile` of section Settings.
void WriteWindowLayout(common::SettingsStore& store, const WindowLayout& layout,
                       const std::optional<QString>& patternFile);

// The layout as the window shows it, and the layout put on the window.
WindowLayout CaptureWindowLayout(const QMainWindow& window, const Ui::TFrmMain& ui,
                                 const QLabel& statusPanel0);
void ApplyWindowLayout(QMainWindow& window, Ui::TFrmMain& ui, QLabel& statusPanel0,
                       const WindowLayout& layout);

}  // namespace hx::mainwin
