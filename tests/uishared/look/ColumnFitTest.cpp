/*
 * Checks FitColumnsToContent: each visible column is widened to show its texts whole, a stored
 * width larger than that is kept, and on an empty list the captions are fitted instead.
 */
#include "uishared/look/ColumnFit.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>

namespace hx::uishared {
namespace {

TEST(ColumnFit, ColumnsShowTheirTextsWholeUnlessTheStoredWidthIsLarger) {
    QTreeWidget list;
    list.setHeaderLabels({"path", "size", "time", "hidden"});
    new QTreeWidgetItem(&list, {"/a/rather/long/path/to/a/file/with/a/long/name.txt", "1,000KB",
                                "2024/12/12 21:30", "secret"});
    for (int c = 0; c < 4; ++c)
        list.setColumnWidth(c, 20);
    list.header()->hideSection(3);
    const int wide = 2000;

    // The stored widths are given per column: 0 for none, 2000 for one wider than any text and 5
    // for one narrower. The upper bound of wide - 1 checks that the fitted columns were not given
    // the large width.
    look::FitColumnsToContent(list, {0, wide, 5});

    const QFontMetrics metrics(list.font());
    const QTreeWidgetItem& item = *list.topLevelItem(0);
    const struct {
        int column;
        int atLeast, atMost;
    } cases[] = {
        {0, metrics.horizontalAdvance(item.text(0)), wide - 1},  // nothing stored: fitted
        {1, wide, wide},                                         // the stored width is larger
        {2, metrics.horizontalAdvance(item.text(2)), wide - 1},  // the stored one is smaller
    };
    for (const auto& c : cases) {
        EXPECT_GE(list.columnWidth(c.column), c.atLeast) << c.column;
        EXPECT_LE(list.columnWidth(c.column), c.atMost) << c.column;
    }
    EXPECT_TRUE(list.header()->isSectionHidden(3));
    // An empty list still shows its captions whole.
    list.clear();
    list.setHeaderLabels({"a caption wider than its column", "s", "t", "h"});
    look::FitColumnsToContent(list);
    EXPECT_GE(list.columnWidth(0), metrics.horizontalAdvance("a caption wider than its column"));
}

}  // namespace
}  // namespace hx::uishared
