/*
 * Copies the main window's bounds, splitter pane sizes, status panel width and list column widths
 * into a WindowLayout, and puts them back on the window. Capture and apply read the same column
 * tables, so each header section goes to the same Column slot it was taken from. Slots 0 to 6 hold
 * the pane sizes and the status width, and slots 7 to 14 hold the header sections.
 */
#include "mainwin/WindowLayout.h"

#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>

#include "ui_TFrmMain.h"
#include "uishared/look/WindowBounds.h"

namespace hx::mainwin {

namespace {

// Where each list column's width is kept: (list column, Column index).
constexpr std::pair<int, int> kMainColumns[] = {{0, 7}, {1, 8}, {2, 9}, {3, 10}, {4, 13}};
constexpr std::pair<int, int> kSubColumns[] = {{0, 11}, {1, 12}, {2, 14}};

}  // namespace

WindowLayout CaptureWindowLayout(const QMainWindow& window, const Ui::TFrmMain& ui,
                                 const QLabel& statusPanel0) {
    WindowLayout layout;
    const uishared::look::WindowBounds bounds = uishared::look::CaptureWindowBounds(window);
    layout.MainLeft = bounds.left;
    layout.MainTop = bounds.top;
    layout.MainWidth = bounds.width;
    layout.MainHeight = bounds.height;
    QList<int> heights = ui.Splitter2->sizes();
    const QWidget* panes[] = {ui.ListView_main_stack, ui.ListView_sub, ui.RichEdit1};
    for (int i = 0; i < 3; ++i) {
        // Even slots take pane i's splitter size, or the widget's own height if the splitter
        // reports fewer sizes. Odd slots take its width, so for i = 1 these are Column[2] and
        // Column[3].
        layout.Column[2 * i] = i < heights.size() ? heights[i] : panes[i]->height();
        layout.Column[2 * i + 1] = panes[i]->width();
    }
    // This captures the panel's maximum width, not its current width, because apply restores it
    // through setMaximumWidth.
    layout.Column[6] = statusPanel0.maximumWidth();
    for (auto [column, index] : kMainColumns) {
        layout.Column[index] = ui.ListView_main->header()->sectionSize(column);
    }
    for (auto [column, index] : kSubColumns) {
        layout.Column[index] = ui.ListView_sub->header()->sectionSize(column);
    }
    layout.toolBarTop = ui.TBar1->y();
    layout.toolBarLeft = ui.TBar1->x();
    return layout;
}

void ApplyWindowLayout(QMainWindow& window, Ui::TFrmMain& ui, QLabel& statusPanel0,
                       const WindowLayout& layout) {
    uishared::look::ApplyWindowBounds(
        window, {layout.MainLeft, layout.MainTop, layout.MainWidth, layout.MainHeight});
    // Only the even slots go back to the splitter; the pane widths in the odd slots are kept but
    // never applied.
    ui.Splitter2->setSizes({layout.Column[0], layout.Column[2], layout.Column[4]});
    statusPanel0.setMaximumWidth(layout.Column[6]);
    for (auto [column, index] : kMainColumns) {
        ui.ListView_main->header()->resizeSection(column, layout.Column[index]);
    }
    for (auto [column, index] : kSubColumns) {
        ui.ListView_sub->header()->resizeSection(column, layout.Column[index]);
    }
    // A tool bar in a tool-bar area has no free pixel position; its place is kept only so the
    // values stay in the store.
}

}  // namespace hx::mainwin
