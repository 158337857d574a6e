/*
 * Widens tree-view columns to fit their captions and texts. FitColumnsToContent does this once and
 * lets a larger stored width win. KeepColumnsFitted attaches a ColumnFitter parented to the view,
 * which re-measures on inserted or changed rows and on the view's show and font changes, and only
 * ever widens.
 */
#include "uishared/look/ColumnFit.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

namespace hx::uishared::look {

namespace {

// Rows measured per change, as the header's own fit to contents does: a folder of 100,000
// files must not stall the chooser.
constexpr int kMeasuredRows = 1000;

class ColumnFitter : public QObject {
public:
    ColumnFitter(QTreeView& view, std::vector<int> columns)
        : QObject(&view), view_(view), columns_(std::move(columns)) {
        QAbstractItemModel* model = view.model();
        connect(
            model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) { Fit(parent, first, last); });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                    // Only the changed rows are measured, but for every listed column, not just
                    // the columns the change spans.
                    Fit(topLeft.parent(), topLeft.row(), bottomRight.row());
                });
        view.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &view_ &&
            (event->type() == QEvent::FontChange || event->type() == QEvent::Show)) {
            const QModelIndex root = view_.rootIndex();
            // An empty list gives last = -1, so only each caption's size hint is applied.
            Fit(root, 0, view_.model()->rowCount(root) - 1);
        }
        // Returning false lets the view still handle the event itself.
        return false;
    }

private:
    void Fit(const QModelIndex& parent, int first, int last) {
        // Measuring loads the fonts; a list filled before its window shows (a run at start
        // that may end the program) is measured once, when it is shown.
        if (!view_.isVisible()) return;
        const QAbstractItemModel& model = *view_.model();
        QHeaderView& header = *view_.header();
        // Caps the batch: a change over rows 5 to 5000 is measured over rows 5 to 1004.
        last = std::min(last, first + kMeasuredRows - 1);
        for (int column : columns_) {
            if (column >= model.columnCount(parent) || header.isSectionHidden(column)) continue;
            // Starting from the header's hint keeps a column at least as wide as its caption.
            int width = header.sectionSizeHint(column);
            for (int row = first; row <= last; ++row) {
                width = std::max(width,
                                 view_.sizeHintForIndex(model.index(row, column, parent)).width());
            }
            if (width > header.sectionSize(column)) header.resizeSection(column, width);
        }
    }

    QTreeView& view_;
    std::vector<int> columns_;
};

}  // namespace

void FitColumnsToContent(QTreeView& view, const std::vector<int>& storedWidths) {
    const QHeaderView& header = *view.header();
    for (int column = 0; column < header.count(); ++column) {
        if (header.isSectionHidden(column)) continue;
        view.resizeColumnToContents(column);
        const auto index = static_cast<std::size_t>(column);
        // Example: a stored width of 300 and a fitted width of 180 leave 300. A stored 0 never
        // exceeds the fit.
        if (index < storedWidths.size() && storedWidths[index] > view.columnWidth(column))
            view.setColumnWidth(column, storedWidths[index]);
    }
}

void KeepColumnsFitted(QTreeView& view, std::vector<int> columns) {
    // No pointer is kept here, because the view, as the fitter's QObject parent, deletes it.
    new ColumnFitter(view, std::move(columns));
}

}  // namespace hx::uishared::look
