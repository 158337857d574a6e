#pragma once

#include <QString>
#include <array>

class QAction;
class QFileIconProvider;
class QIcon;
class QFontMetrics;
class QTabWidget;
class QTreeWidget;

namespace hx::common {
class SettingsStore;
}
namespace Ui {
class TFrmMain;
}

namespace hx::mainwin {

// The path made to fit `width` pixels: middle folders give way to "...", keeping the first
// folder and the file name ("/home/.../docs/file.txt"); when even that is too wide, the
// name alone, cut at its end.
QString ShortenPathToWidth(const QString& path, const QFontMetrics& metrics, int width);

// The columns that hold a row's settings are hidden and cannot be widened: list columns 5 to
// 11 of the source list and 3 to 6 of the destination list. Gives the locked column of each
// list (the last one); each is -1 while its columns are being hidden.
struct LockedColumns {
    int main = -1;
    int sub = -1;
};
void HideHiddenColumns(QTreeWidget& mainList, QTreeWidget& subList, LockedColumns& locked);

// The desktop's icon for a path; the plain file icon for a path that does not exist (now).
QIcon PathIcon(const QFileIconProvider& icons, const QString& path);
// The icon of a destination: always a folder, also before the run makes the folder.
QIcon DestinationIcon(const QFileIconProvider& icons, const QString& path);

// Gives every row of both lists the desktop's icon for its path, as the file system stands now
// (an icon carries every size, so the icon views and the details view share it).
void RefreshListIcons(QTreeWidget& mainList, QTreeWidget& subList);

// View modes 1 to 5 of the source list (large icons, small icons, list, details, details with
// whole-row selection) and tab positions 1 to 4 of the page control (top, bottom, right, left).
class ViewModes {
public:
    ViewModes(Ui::TFrmMain& ui, common::SettingsStore& store) : ui_(ui), store_(store) {}

    // Applies the stored view mode (default 4); a value outside 1 to 5 changes nothing.
    void LoadViewMode();
    // Checks the mode's command and stores the mode (any other than 1, 2, 3, 5 as 4).
    void SetViewMode(int mode);
    // Shows the source list in the mode (the view commands do this themselves).
    void ShowViewMode(int mode);

    // Applies the stored tab position (default 1); any other value leaves the form's (left)
    // with no command checked.
    void LoadTabPosition();
    // Sets, checks and stores the position (any other than 1 to 3 is left, stored as 4), then
    // refreshes the lists' icons and hides the hidden columns again.
    void SetTabPosition(int position);

    // Hides the setting columns of both lists and locks the last of each.
    void HideHiddenColumns();
    LockedColumns Locked() const { return locked_; }

    // The grid, hot tracking and hot-track styles of the source list from BackStyle1..5.
    void ApplyListStyle();

    std::array<QAction*, 5> ViewActions() const;
    std::array<QAction*, 4> TabActions() const;

private:
    void ApplyTabPosition(int position);

    Ui::TFrmMain& ui_;
    common::SettingsStore& store_;
    LockedColumns locked_;
};

}  // namespace hx::mainwin
