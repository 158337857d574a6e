// Sizes, dates and the free space show whole in the main window's lists at the default
// layout, when rows came in before the window showed, after the lists' font grows, and a wider
// stored column stays as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

#include "mainwin/PatternLists.h"
#include "platform/FileTimes.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/support/TempDir.h"

namespace hx::test {
namespace {

constexpr int kSize = 1, kDate = 3, kFreeSpace = 1;

struct ListColumnFitTest : MainWindowFixture {
    TempDir dir;

    // Whether the text of row 0 in `column` fits its column: the item's text keeps a margin
    // on each side.
    static bool ShownWhole(const QTreeWidget& list, int column) {
        const QString text = list.topLevelItem(0)->text(column);
        const int margin =
            list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
        return !text.isEmpty() && QFontMetrics(list.font()).horizontalAdvance(text) <=
                                      list.header()->sectionSize(column) - 2 * margin;
    }

    // A file of 409,600 KB (sparse) last written on 2026/12/15 06:22:51.
    std::string BigFile() {
        const std::string path = dir / "大きな資料.bin";
        WriteFile(path, "");
        EXPECT_EQ(truncate(path.c_str(), 409600LL * 1024), 0);
        std::tm local{};
        local.tm_year = 126, local.tm_mon = 11, local.tm_mday = 15;
        local.tm_hour = 6, local.tm_min = 22, local.tm_sec = 51, local.tm_isdst = -1;
        EXPECT_TRUE(platform::SetModificationTime(path, timespec{std::mktime(&local), 0}).ok());
        return path;
    }
};

TEST_F(ListColumnFitTest, SourceSizeAndDateShowWholeUnlessTheStoredWidthIsWider) {
    const std::string file = BigFile();
    const struct Case {
        int storedDateWidth;  // 0: none stored
        int shownDateWidth;   // 0: whatever the text needs
    } cases[] = {{0, 0}, {400, 400}};
    for (const Case& c : cases) {
        if (c.storedDateWidth) {
            ASSERT_TRUE(store.WriteInteger("Window", "Column(10)", c.storedDateWidth).ok());
        }
        auto window = MakeWindow();
        QTreeWidget& list = *window->ui().ListView_main;
        common::SourceItemRow row;
        row.path = file;
        // Filled before the window shows, as a pattern is at start-up.
        mainwin::ShowSourceRows(list, {row});
        window->show();
        ASSERT_EQ(list.topLevelItem(0)->text(kSize), "409,600KB");
        ASSERT_TRUE(list.topLevelItem(0)->text(kDate).startsWith("2026/12/15 06:22:51"));
        EXPECT_TRUE(ShownWhole(list, kSize)) << list.header()->sectionSize(kSize);
        EXPECT_TRUE(ShownWhole(list, kDate)) << list.header()->sectionSize(kDate);
        if (c.shownDateWidth) {
            EXPECT_EQ(list.header()->sectionSize(kDate), c.shownDateWidth);
        }
    }
}

TEST_F(ListColumnFitTest, FreeSpaceShowsWholeAfterTheListFontGrows) {
    auto window = MakeWindow();
    window->show();
    QTreeWidget& list = *window->ui().ListView_sub;
    common::DestinationRow row;
    row.path = dir.path();
    mainwin::ShowDestinationRows(list, {row});
    window->ShowDestinationFreeSpace();
    ASSERT_TRUE(list.topLevelItem(0)->text(kFreeSpace).endsWith(" バイト"));
    EXPECT_TRUE(ShownWhole(list, kFreeSpace)) << list.header()->sectionSize(kFreeSpace);

    for (const char* name : {"lstBackColor", "lstFontColor"})
        ASSERT_TRUE(
            store.WriteDirectInteger("logWin", name, static_cast<std::int32_t>(0x80000005)).ok());
    ASSERT_TRUE(store.WriteDirectInteger("logWin", "lstFontSize", 20).ok());
    const int before = list.header()->sectionSize(kFreeSpace);
    window->ApplyChangedOptions();
    ASSERT_EQ(list.font().pointSize(), 20);
    EXPECT_GT(list.header()->sectionSize(kFreeSpace), before);
    EXPECT_TRUE(ShownWhole(list, kFreeSpace)) << list.header()->sectionSize(kFreeSpace);
}

}  // namespace
}  // namespace hx::test
