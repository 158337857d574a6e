/*
 * Lays out the main window's lists: it fits paths into a pixel width, hides and locks the setting
 * columns, and gives the rows their desktop icons. ViewModes keeps the source list's view mode and
 * the page control's tab position in step with their checkable commands and the settings store.
 * Its Load methods read the stored value and apply it, and its Set methods check and store it.
 * ShowViewMode switches a stack between the details tree and an icon list view that shows the
 * tree's own model. SetTabPosition also re-runs the icon refresh and the column hiding.
 */
#include "mainwin/ViewHelpers.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QStringList>

#include "common/settings/SettingsStore.h"
#include "common/settings/ViewSettings.h"
#include "common/settings/WindowSettings.h"
#include "mainwin/HotTrack.h"
#include "ui_TFrmMain.h"

namespace hx::mainwin {

namespace {

// Stops at columnCount, so a list with fewer columns hides only those it has; the Fixed resize
// mode keeps a hidden section from being dragged wider.
void HideRange(QTreeWidget& list, int first, int last) {
    QHeaderView* header = list.header();
    for (int column = first; column <= last && column < list.columnCount(); ++column) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->setSectionHidden(column, true);
    }
}

}  // namespace

// Example: "/home/user/docs/file.txt" has the parts home, user, docs and file.txt; it tries
// "/home/.../docs/file.txt" and then "/home/.../file.txt", and returns the first one that fits.
QString ShortenPathToWidth(const QString& path, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(path) <= width) return path;
    const bool network = path.startsWith(QLatin1String("//"));
    QString body = network ? path.mid(2) : path.startsWith('/') ? path.mid(1) : path;
    QString lead = network ? QStringLiteral("//") : path.startsWith('/') ? QStringLiteral("/") : "";
    QStringList parts = body.split('/');
    // With two parts or fewer there is no middle folder to drop.
    if (parts.size() > 2) {
        const QString head = lead + parts.front() + QStringLiteral("/...");
        for (int drop = 1; drop < parts.size() - 1; ++drop) {
            QString candidate = head;
            for (int i = drop + 1; i < parts.size(); ++i)
                candidate += '/' + parts[i];
            if (metrics.horizontalAdvance(candidate) <= width) return candidate;
        }
    }
    // A trailing slash leaves an empty last part, so "a/b/" falls back to the name "b/" rather
    // than to an empty string.
    QString name =
        parts.back().isEmpty() && parts.size() > 1 ? parts[parts.size() - 2] + '/' : parts.back();
    return metrics.elidedText(name, Qt::ElideRight, width);
}

void HideHiddenColumns(QTreeWidget& mainList, QTreeWidget& subList, LockedColumns& locked) {
    // Each list's locked column reads -1 until its range has been hidden.
    locked.main = -1;
    HideRange(mainList, 5, 11);
    locked.main = 11;
    locked.sub = -1;
    HideRange(subList, 3, 6);
    locked.sub = 6;
}

QIcon PathIcon(const QFileIconProvider& icons, const QString& path) {
    QIcon icon = icons.icon(QFileInfo(path));
    // A null icon, e.g. for a path that no longer exists, becomes the generic file icon.
    return icon.isNull() ? icons.icon(QAbstractFileIconProvider::File) : icon;
}

QIcon DestinationIcon(const QFileIconProvider& icons, const QString& path) {
    const QFileInfo info(path);
    // Only an existing folder gets its own icon; a missing path, or one naming a file, gets the
    // generic folder icon.
    return info.isDir() ? icons.icon(info) : icons.icon(QAbstractFileIconProvider::Folder);
}

void RefreshListIcons(QTreeWidget& mainList, QTreeWidget& subList) {
    QFileIconProvider icons;
    for (QTreeWidget* list : {&mainList, &subList}) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem& item = *list->topLevelItem(i);
            // Column 0 holds the path; rows of the destination list go through DestinationIcon,
            // those of the source list through PathIcon.
            item.setIcon(0, list == &subList ? DestinationIcon(icons, item.text(0))
                                             : PathIcon(icons, item.text(0)));
        }
        list->viewport()->update();
    }
}

std::array<QAction*, 5> ViewModes::ViewActions() const {
    return {ui_.Action_vsIcon, ui_.Action_vsSmallIcon, ui_.Action_vsList, ui_.Action_vsReport,
            ui_.Action_vsReportF};
}

std::array<QAction*, 4> ViewModes::TabActions() const {
    return {ui_.Action_menu_up, ui_.Action_menu_down, ui_.Action_menu_right, ui_.Action_menu_left};
}

void ViewModes::ShowViewMode(int mode) {
    QListView& icons = *ui_.ListView_main_icons;
    // Modes 1 to 3 share one list view: 1 shows 32-pixel icons, 2 shows 16-pixel rows flowing left
    // to right, and 3 shows 16-pixel rows flowing top to bottom; the tree's model is attached only
    // when it is not already set.
    if (mode >= 1 && mode <= 3) {
        if (icons.model() != ui_.ListView_main->model()) icons.setModel(ui_.ListView_main->model());
        icons.setViewMode(mode == 1 ? QListView::IconMode : QListView::ListMode);
        icons.setIconSize(mode == 1 ? QSize(32, 32) : QSize(16, 16));
        icons.setFlow(mode == 3 ? QListView::TopToBottom : QListView::LeftToRight);
        icons.setWrapping(true);
        icons.setResizeMode(QListView::Adjust);
        ui_.ListView_main_stack->setCurrentWidget(&icons);
    } else if (mode == 4 || mode == 5) {
        ui_.ListView_main->setSelectionBehavior(mode == 5 ? QAbstractItemView::SelectRows
                                                          : QAbstractItemView::SelectItems);
        ui_.ListView_main->setAllColumnsShowFocus(mode == 5);
        ui_.ListView_main_stack->setCurrentWidget(ui_.ListView_main);
    }
}

void ViewModes::LoadViewMode() {
    for (QAction* action : ViewActions())
        action->setChecked(false);
    int mode = store_.ReadInteger(common::layout::kViewmode, 4);
    // An out-of-range stored value leaves every view command unchecked and the shown view as it
    // is.
    if (mode < 1 || mode > 5) return;
    ViewActions()[mode - 1]->setChecked(true);
    ShowViewMode(mode);
}

void ViewModes::SetViewMode(int mode) {
    for (QAction* action : ViewActions())
        action->setChecked(false);
    // A mode such as 7 is stored as 4 but leaves every command unchecked; only a real 4 checks the
    // details command. The view itself is not switched here.
    int stored = (mode == 1 || mode == 2 || mode == 3 || mode == 5) ? mode : 4;
    if (stored != 4 || mode == 4) ViewActions()[stored - 1]->setChecked(true);
    (void)store_.WriteInteger(common::layout::kViewmode, stored);
}

void ViewModes::ApplyTabPosition(int position) {
    static constexpr QTabWidget::TabPosition kPositions[] = {QTabWidget::North, QTabWidget::South,
                                                             QTabWidget::East, QTabWidget::West};
    // Indexes the table directly, so position must be 1 to 4; both callers keep it there.
    ui_.PControl1->setTabPosition(kPositions[position - 1]);
    TabActions()[position - 1]->setChecked(true);
}

void ViewModes::LoadTabPosition() {
    for (QAction* action : TabActions())
        action->setChecked(false);
    int position = store_.ReadInteger(common::layout::kMainTab, 1);
    if (position >= 1 && position <= 4) ApplyTabPosition(position);
}

void ViewModes::SetTabPosition(int position) {
    for (QAction* action : TabActions())
        action->setChecked(false);
    // Any value outside 1 to 3, e.g. 0 or 9, becomes 4, the left side.
    if (position < 1 || position > 3) position = 4;
    ApplyTabPosition(position);
    (void)store_.WriteInteger(common::layout::kMainTab, position);
    RefreshListIcons(*ui_.ListView_main, *ui_.ListView_sub);
    HideHiddenColumns();
}

void ViewModes::HideHiddenColumns() {
    hx::mainwin::HideHiddenColumns(*ui_.ListView_main, *ui_.ListView_sub, locked_);
}

void ViewModes::ApplyListStyle() {
    HotTrackStyle style;
    style.gridLines = store_.ReadBool(common::view::kBackStyle1, false);
    style.hotTrack = store_.ReadBool(common::view::kBackStyle2, true);
    style.handPoint = store_.ReadBool(common::view::kBackStyle3, false);
    style.underlineCold = store_.ReadBool(common::view::kBackStyle4, false);
    style.underlineHot = store_.ReadBool(common::view::kBackStyle5, false);
    ApplyHotTrack(*ui_.ListView_main, style);
}

}  // namespace hx::mainwin
