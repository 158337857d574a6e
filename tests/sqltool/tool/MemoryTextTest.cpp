/*
 * Tests the kilobyte text and the memory lines, the parsing of MemAvailable from meminfo-style
 * text, and the about box opened from the window's About1 action. That box uses the fixture's
 * fixed memory figures and records the address it opens.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "sqltool/MemoryText.h"
#include "sqltool/TAboutBox.h"
#include "tests/sqltool/tool/SqlToolFixture.h"

namespace hx::test {
namespace {

// Bytes are divided by 1024 and ties round to the even neighbour. 512 is 0.5 and gives 0; 1536 is
// 1.5 and gives 2; 2560 is 2.5 and gives 2; 2561 is just over 2.5 and gives 3. 17179869184 bytes
// is 16,777,216 KB, with a comma every three digits.
TEST(MemoryText, KilobytesRoundHalfToEvenWithCommas) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0 KB"},
        {511, "0 KB"},
        {512, "0 KB"},
        {1536, "2 KB"},
        {2560, "2 KB"},
        {2561, "3 KB"},
        {1023 * 1024, "1,023 KB"},
        {536870912, "524,288 KB"},
        {17179869184ull, "16,777,216 KB"},
    };
    for (auto [bytes, text] : cases)
        EXPECT_EQ(sqltool::KilobyteText(bytes), text) << bytes;
    EXPECT_EQ(sqltool::PhysicalMemoryLine(536870912), "物理メモリ　524,288 KB");
}

// The MemAvailable line's kB figure is multiplied by 1024, so 2048 kB gives 2,097,152 bytes. Text
// without that line, or with a figure lacking its kB unit, gives nullopt.
TEST(MemoryText, AvailableMemoryComesFromTheKernelsEstimate) {
    EXPECT_EQ(sqltool::ParseMemAvailable("MemTotal:  8000 kB\nMemFree:  10 kB\nMemAvailable:    "
                                         "2048 kB\n"),
              2048u * 1024);
    EXPECT_EQ(sqltool::ParseMemAvailable("MemFree: 10 kB\n"), std::nullopt);
    EXPECT_EQ(sqltool::ParseMemAvailable("MemAvailable: 12"), std::nullopt);
    // Reads the running machine, so only a nonzero total is checked.
    EXPECT_GT(sqltool::ReadMemoryStatus().totalBytes, 0u);
}

using TAboutBoxTest = SqlToolFixture;

// The fixture reports 536870912 and 268435456 bytes, which show as 524,288 KB and 262,144 KB. The
// box sits 75 and 50 pixels from the window frame's top-left corner, and its download button opens
// kMakerAddress exactly once.
TEST_F(TAboutBoxTest, ShowsMemoryBesideTheWindowAndOpensOurPage) {
    auto window = MakeWindow();
    window->FormCreate({"-no"});
    QStringList shown;
    QPoint at;
    dialogs.onModal = [&](QDialog& box) {
        at = box.pos();
        shown << box.windowTitle() << box.findChild<QLabel*>("PhysMem")->text()
              << box.findChild<QLabel*>("FreeRes")->text()
              << box.findChild<QLabel*>("Version")->text();
        box.findChild<QPushButton*>("Button_download")->click();
        return QDialog::Accepted;
    };
    Find<QAction>(*window, "About1").trigger();
    EXPECT_EQ(shown, (QStringList{"バージョン情報", "物理メモリ　524,288 KB",
                                  "利用可能　　262,144 KB", "Ver1.3.0.0"}));
    EXPECT_EQ(at, window->frameGeometry().topLeft() + QPoint(75, 50));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), sqltool::TAboutBox::kMakerAddress);
}

}  // namespace
}  // namespace hx::test
