// The window's model follows every change of the widgets that show it, whoever makes it.
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <functional>

#include "mainwin/OptionControls.h"
#include "mainwin/PatternLists.h"
#include "mainwin/pattern/SourceSort.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "ui_TFrmMain.h"

namespace hx::mainwin {
namespace {

// Every row carries a network user and password, so pattern comparisons cover those fields too.
common::SourceItemRow Source(const std::string& path, bool checked = true) {
    common::SourceItemRow row;
    row.path = path;
    row.checked = checked;
    row.SrcNetUser = "u";
    row.SrcNetPassword = "secret";
    return row;
}

// What the widgets hold, read from them directly.
common::Pattern ReadWidgets(TFrmMain& window) {
    // Reads each part straight from the widgets with the row and option readers, and takes the
    // status line from panel 0, to compare against the window's model.
    Ui::TFrmMain& ui = window.ui();
    common::Pattern pattern;
    pattern.statusLine = window.StatusPanel(0).text().toStdString();
    pattern.sources = ReadSourceRows(*ui.ListView_main);
    pattern.destinations = ReadDestinationRows(*ui.ListView_sub);
    pattern.options = ReadOptionValues(ui);
    return pattern;
}

class ShownPatternTest : public test::MainWindowFixture {};

// Each edit changes a widget directly, not through a window command. The model must then differ
// from before exactly when the edit changes the pattern, and must equal a fresh read of the
// widgets.
TEST_F(ShownPatternTest, TheModelIsWhatTheWidgetsHoldAfterEachEdit) {
    auto window = MakeWindow();
    common::Pattern shown;
    shown.statusLine = "前回";
    shown.sources = {Source("/b/"), Source("/a", false), Source("/c")};
    shown.destinations = {{"/backup/", true, false, "d", "pw"}};
    window->ShowPattern(shown);
    // The model must equal the pattern just shown before any edit is made.
    ASSERT_EQ(window->CurrentPattern(), shown);

    Ui::TFrmMain& ui = window->ui();
    const struct {
        const char* edit;
        std::function<void()> apply;
        bool changesPattern = true;  // false: a column that only shows facts of a path
    } edits[] = {
        {"a check mark", [&] { ui.ListView_main->topLevelItem(1)->setCheckState(0, Qt::Checked); }},
        {"a row appended", [&] { AppendSourceRow(*ui.ListView_main, Source("/d")); }},
        {"a row replaced", [&] { ReplaceSourceRow(*ui.ListView_main, 0, Source("/e/")); }},
        {"a row moved", [&] { MoveSourceRow(*ui.ListView_main, 0, 2); }},
        {"a row deleted", [&] { delete ui.ListView_main->topLevelItem(1); }},
        {"the rows sorted", [&] { SortSourceRows(*ui.ListView_main, 1); }},
        {"a hidden column", [&] { ui.ListView_main->topLevelItem(0)->setText(7, "user"); }},
        {"the sources shown anew", [&] { ShowSourceRows(*ui.ListView_main, {Source("/f")}); }},
        {"the destination's free space",
         [&] { ui.ListView_sub->topLevelItem(0)->setText(1, "12MB"); }, false},
        {"the destination shown anew",
         [&] {
             ShowDestinationRows(*ui.ListView_sub, {{"/other/", false, true, "", ""}});
         }},
        {"a check box", [&] { ui.CBox1->toggle(); }},
        {"a radio button", [&] { ui.RButton9->setChecked(true); }},
        {"an edit", [&] { ui.Edit_mask->setText("*.tmp"); }},
        {"an up-down", [&] { ui.EdtSedkazu->setValue(ui.EdtSedkazu->value() + 1); }},
        {"the date", [&] { ui.DateTimePicker->setDate(QDate(2001, 2, 3)); }},
        {"the track bar", [&] { ui.TrBar->setValue(ui.TrBar->value() + 1); }},
        {"an exclusion row", [&] { AppendExclusionRow(*ui.Lvexc, "/y", true); }},
        {"an exclusion mark", [&] { ui.Lvexc->topLevelItem(0)->setCheckState(0, Qt::Unchecked); }},
        {"the exclusions emptied", [&] { ui.Lvexc->clear(); }},
        {"the options shown anew", [&] { ShowOptionValues(ui, shown.options); }},
        {"the lists emptied",
         [&] {
             // Clearing both lists in one edit must still leave the model equal to the widgets.
             ui.ListView_main->clear();
             ui.ListView_sub->clear();
         }},
        {"the status line", [&] { window->ShowStatusLine("今回"); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.edit);
        // before is a copy, so the comparison sees the model as it was before the edit.
        const common::Pattern before = window->CurrentPattern();
        e.apply();
        // The destination's free-space column must leave the model unchanged; every other edit
        // must change it.
        EXPECT_EQ(window->CurrentPattern() != before, e.changesPattern);
        EXPECT_EQ(window->CurrentPattern(), ReadWidgets(*window));
    }
}

// The model already holds the new check state when a slot connected to itemChanged by the test
// runs.
TEST_F(ShownPatternTest, WhoeverHearsOfAChangedRowFindsItInTheModel) {
    auto window = MakeWindow();
    common::Pattern pattern;
    pattern.sources = {Source("/a", false)};
    window->ShowPattern(pattern);
    QTreeWidget& list = *window->ui().ListView_main;
    std::vector<bool> heard;
    QObject::connect(&list, &QTreeWidget::itemChanged, window.get(),
                     [&] { heard.push_back(window->CurrentPattern().sources.at(0).checked); });
    list.topLevelItem(0)->setCheckState(0, Qt::Checked);  // as the space key does
    EXPECT_EQ(heard, std::vector<bool>{true});
}

// Showing 100000 generations, more than the up-down accepts, leaves the model holding the value
// the control actually keeps, not the one asked for.
TEST_F(ShownPatternTest, AValueAControlCannotTakeIsInTheModelAsTheControlKeepsIt) {
    auto window = MakeWindow();
    common::Pattern pattern;
    pattern.options.generationCount = 100000;
    window->ShowPattern(pattern);
    EXPECT_EQ(window->CurrentPattern().options.generationCount, window->ui().EdtSedkazu->value());
    EXPECT_NE(window->CurrentPattern().options.generationCount, 100000);
    EXPECT_EQ(window->CurrentPattern(), ReadWidgets(*window));
}

// A list of 1000 exclusion rows is shown with a single rowsInserted signal, and the model takes
// the whole list and the other options as given.
TEST_F(ShownPatternTest, AnExclusionListIsShownInOneInsertionAndTakenOverWhole) {
    auto window = MakeWindow();
    window->ShowPattern({});
    common::Pattern pattern;
    for (int i = 0; i < 1000; ++i)
        pattern.options.exclusions.push_back({i % 3 != 0, "/ex/" + std::to_string(i)});
    pattern.options.exclusionsWithSubfolders = true;
    pattern.options.nameMasks = "*.tmp";
    // Counts only the insertions made by the second ShowPattern, after the first one showed an
    // empty pattern.
    int insertions = 0;
    QObject::connect(window->ui().Lvexc->model(), &QAbstractItemModel::rowsInserted, window.get(),
                     [&] { ++insertions; });

    window->ShowPattern(pattern);

    EXPECT_EQ(insertions, 1);
    EXPECT_EQ(window->CurrentPattern().options.exclusions, pattern.options.exclusions);
    EXPECT_EQ(window->CurrentPattern(), ReadWidgets(*window));
    EXPECT_EQ(ReadWidgets(*window).options.nameMasks, "*.tmp");
}

}  // namespace
}  // namespace hx::mainwin
