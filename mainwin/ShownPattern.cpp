#include "mainwin/ShownPattern.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>

#include "mainwin/OptionControls.h"
#include "mainwin/PatternLists.h"
#include "ui_TFrmMain.h"

namespace hx::mainwin {

ShownPattern::ShownPattern(Ui::TFrmMain& ui, QLabel& statusLine)
    : ui_(ui), statusLine_(statusLine) {
    Follow(*ui_.ListView_main, model_.sources, &ReadSourceRow);
    Follow(*ui_.ListView_sub, model_.destinations, &ReadDestinationRow);
    FollowOptions();
    // What the form holds before anything is shown.
    model_.statusLine = statusLine_.text().toStdString();
    model_.sources = ReadSourceRows(*ui_.ListView_main);
    model_.destinations = ReadDestinationRows(*ui_.ListView_sub);
    ReadOptions();
}

// Rows are taken over one by one as the list reports them, so a list that fills or refreshes
// row by row costs one reading per row; a new order or a new list is read whole.
template <class Row>
void ShownPattern::Follow(QTreeWidget& list, std::vector<Row>& rows,
                          Row (*read)(const QTreeWidgetItem&)) {
    QAbstractItemModel* items = list.model();
    auto readAll = [&list, &rows, read] {
        rows.clear();
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            rows.push_back(read(*list.topLevelItem(i)));
    };
    connect(items, &QAbstractItemModel::rowsInserted, this,
            [this, &list, &rows, read, readAll](const QModelIndex& parent, int first, int last) {
                if (parent.isValid()) return;
                if (first > static_cast<int>(rows.size())) return readAll();
                std::vector<Row> added;
                for (int i = first; i <= last; ++i)
                    added.push_back(read(*list.topLevelItem(i)));
                rows.insert(rows.begin() + first, added.begin(), added.end());
            });
    connect(items, &QAbstractItemModel::rowsRemoved, this,
            [this, &rows, readAll](const QModelIndex& parent, int first, int last) {
                if (parent.isValid()) return;
                if (last >= static_cast<int>(rows.size())) return readAll();
                rows.erase(rows.begin() + first, rows.begin() + last + 1);
            });
    connect(items, &QAbstractItemModel::dataChanged, this,
            [this, &list, &rows, read, readAll](const QModelIndex& from, const QModelIndex& to) {
                if (from.parent().isValid()) return;
                if (to.row() >= static_cast<int>(rows.size())) return readAll();
                for (int i = from.row(); i <= to.row(); ++i)
                    rows[static_cast<std::size_t>(i)] = read(*list.topLevelItem(i));
            });
    // The list announces a row's change as `itemChanged` before the model's later listeners
    // hear of it; whoever listens to the list finds the row in the model already.
    connect(&list, &QTreeWidget::itemChanged, this,
            [&list, &rows, read, readAll](QTreeWidgetItem* item) {
                const int i = list.indexOfTopLevelItem(item);
                if (i < 0) return;
                if (i >= static_cast<int>(rows.size())) return readAll();
                rows[static_cast<std::size_t>(i)] = read(*item);
            });
    connect(items, &QAbstractItemModel::rowsMoved, this, readAll);
    connect(items, &QAbstractItemModel::layoutChanged, this, readAll);
    connect(items, &QAbstractItemModel::modelReset, this, readAll);
}

// Every control on the option pages counts, the exclusion list with them: a reading of all
// options is cheap, and no control that holds an option can be left out.
void ShownPattern::FollowOptions() {
    QWidget& page = *ui_.PControl2;
    auto read = [this] {
        if (!showingOptions_) ReadOptions();
    };
    for (QAbstractButton* button : page.findChildren<QAbstractButton*>())
        connect(button, &QAbstractButton::toggled, this, read);
    for (QLineEdit* edit : page.findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, read);
    for (QSpinBox* upDown : page.findChildren<QSpinBox*>())
        connect(upDown, &QSpinBox::valueChanged, this, read);
    for (QDateTimeEdit* date : page.findChildren<QDateTimeEdit*>())
        connect(date, &QDateTimeEdit::dateTimeChanged, this, read);
    for (QAbstractSlider* slider : page.findChildren<QAbstractSlider*>())
        connect(slider, &QAbstractSlider::valueChanged, this, read);
    QAbstractItemModel* exclusions = ui_.Lvexc->model();
    connect(exclusions, &QAbstractItemModel::rowsInserted, this, read);
    connect(exclusions, &QAbstractItemModel::rowsRemoved, this, read);
    connect(exclusions, &QAbstractItemModel::rowsMoved, this, read);
    connect(exclusions, &QAbstractItemModel::dataChanged, this, read);
    connect(exclusions, &QAbstractItemModel::layoutChanged, this, read);
    connect(exclusions, &QAbstractItemModel::modelReset, this, read);
}

void ShownPattern::ReadOptions() {
    model_.options = ReadOptionValues(ui_);
}

void ShownPattern::Show(const common::Pattern& pattern) {
    ShowSources(pattern.sources);
    ShowDestinations(pattern.destinations);
    ShowOptions(pattern.options);
    ShowStatusLine(pattern.statusLine);
}

void ShownPattern::ShowSources(const std::vector<common::SourceItemRow>& rows) {
    ShowSourceRows(*ui_.ListView_main, rows);
}

void ShownPattern::ShowDestinations(const std::vector<common::DestinationRow>& rows) {
    ShowDestinationRows(*ui_.ListView_sub, rows);
}

void ShownPattern::ShowOptions(const common::PatternOptionValues& options) {
    // Each control shown would read every option back, the whole exclusion list with them:
    // a list of many thousand rows would cost a reading per control.
    showingOptions_ = true;
    ShowOptionValues(ui_, options);
    showingOptions_ = false;
    ReadOptions();
}

void ShownPattern::ShowStatusLine(const std::string& text) {
    statusLine_.setText(QString::fromStdString(text));
    model_.statusLine = statusLine_.text().toStdString();
}

}  // namespace hx::mainwin
