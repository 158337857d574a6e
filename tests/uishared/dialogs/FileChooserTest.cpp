// The file chooser speaks Japanese whatever the locale, and its size, type and date columns
// show their texts whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QTreeView>
#include <ctime>

#include "platform/FileTimes.h"
#include "platform/TypeName.h"
#include "tests/support/TempDir.h"
#include "uishared/dialogs/ApplicationSetup.h"
#include "uishared/dialogs/FileChooser.h"

namespace hx::test {
namespace {

// The columns of the chooser's detail view, in the order its model gives them; Text and FitsColumn
// index the model and the header with these.
enum Column { kName, kSize, kType, kDate };

// 15 December 2026 at 6:22:51 local time (tm_year counts from 1900, tm_mon from 0); a tm_isdst of
// -1 lets mktime choose daylight saving.
std::time_t December15() {
    std::tm local{};
    local.tm_year = 126, local.tm_mon = 11, local.tm_mday = 15;
    local.tm_hour = 6, local.tm_min = 22, local.tm_sec = 51, local.tm_isdst = -1;
    return std::mktime(&local);
}

struct FileChooserTest : ::testing::Test {
    TempDir dir;

    // Builds a folder, a ten-byte file and an empty file that is then extended to 409600 KiB
    // (exactly 400 MiB), and gives all three the same modification time so that every row's date
    // can be checked against one text.
    void SetUp() override {
        uishared::SetUpApplication(*qApp);
        MakeDirs(dir / "書類");
        WriteFile(dir / "memo.txt", "0123456789");
        WriteFile(dir / "big.bin", "");
        ASSERT_EQ(truncate((dir / "big.bin").c_str(), 409600LL * 1024), 0);
        for (const char* name : {"書類", "memo.txt", "big.bin"}) {
            ASSERT_TRUE(platform::SetModificationTime(dir / name, timespec{December15(), 0}).ok());
        }
    }

    // The text of `name`'s row in `column` of the chooser's detail view; empty without a row.
    static std::string Text(const QTreeView& view, const QString& name, int column) {
        const QAbstractItemModel& model = *view.model();
        // Rows are looked up under the view's root index, the folder the chooser shows, not at the
        // top of the model.
        for (int row = 0; row < model.rowCount(view.rootIndex()); ++row) {
            if (model.index(row, kName, view.rootIndex()).data().toString() == name) {
                return model.index(row, column, view.rootIndex()).data().toString().toStdString();
            }
        }
        return {};
    }

    // Whether `text` fits `column`: an item's text keeps a margin on each side.
    static bool FitsColumn(const QTreeView& view, const std::string& text, int column) {
        // The margin is the style's focus-frame horizontal margin plus one pixel, and it is taken
        // from both sides of the section width.
        const int margin =
            view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
        return QFontMetrics(view.font()).horizontalAdvance(QString::fromStdString(text)) <=
               view.header()->sectionSize(column) - 2 * margin;
    }
};

TEST_F(FileChooserTest, JapaneseTextsInAnyLocaleEachShownWhole) {
    QFileDialog dialog(nullptr, QStringLiteral("開く"), QString::fromStdString(dir.path()));
    // The chooser is prepared the way the programs prepare theirs before it is shown, so the
    // columns are checked in that state.
    uishared::PrepareFileChooser(dialog);
    dialog.show();
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    // The chooser's model fills in its rows and their size, type and date columns asynchronously,
    // so the test waits until a value has arrived in each of the three columns.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !Text(*view, "big.bin", kSize).empty() && !Text(*view, "書類", kDate).empty() &&
               !Text(*view, "memo.txt", kType).empty();
    }));

    EXPECT_EQ(view->model()->headerData(kName, Qt::Horizontal).toString().toStdString(), "名前");
    EXPECT_EQ(Text(*view, "memo.txt", kSize), "10 バイト");
    // 409600 KiB in binary units: 409600 / 1024 = 400.00 MiB.
    EXPECT_EQ(Text(*view, "big.bin", kSize), "400.00 MiB");
    // The chooser's date drops the seconds and the hour's leading zero.
    EXPECT_EQ(Text(*view, "memo.txt", kDate), "2026/12/15 6:22");
    EXPECT_EQ(Text(*view, "書類", kDate), "2026/12/15 6:22");
    EXPECT_EQ(Text(*view, "書類", kSize), "");
    // The folder's type comes from platform::TypeNameText, not from Qt's own "Folder".
    EXPECT_EQ(Text(*view, "書類", kType),
              platform::TypeNameText(QString::fromStdString(dir / "書類")).toStdString());
    EXPECT_NE(Text(*view, "書類", kType), "Folder");

    for (const char* name : {"書類", "memo.txt", "big.bin"}) {
        for (int column : {kSize, kType, kDate}) {
            const std::string text = Text(*view, name, column);
            EXPECT_TRUE(FitsColumn(*view, text, column))
                << name << " column " << column << ": " << text << " in "
                << view->header()->sectionSize(column);
        }
    }
}

TEST_F(FileChooserTest, EveryNameTypedForSeveralFilesIsTaken) {
    for (const char* name : {"a.txt", "b", "c.dat", "d e.txt"})
        WriteFile(dir / name, "x");
    // Each taken name is expected as a full path below the folder; base ends in a slash.
    const QString base = QString::fromStdString(dir.path()) + "/";
    const struct {
        QString typed;
        QStringList taken;
    } cases[] = {
        {R"("a.txt" "b" "c.dat")", {"a.txt", "b", "c.dat"}},
        {R"("a.txt" "b" "c.dat" )", {"a.txt", "b", "c.dat"}},
        {R"("a.txt"  "b"  "c.dat")", {"a.txt", "b", "c.dat"}},
        {R"("b" "a.txt")", {"a.txt", "b"}},
        {R"("c.dat" "d e.txt")", {"c.dat", "d e.txt"}},
        {R"("memo.txt" "a.txt")", {"a.txt", "memo.txt"}},
        {"b", {"b"}},
        // Taken as typed: the chooser names the missing one when it is accepted.
        {R"("a.txt" "missing")", {"a.txt", "missing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QFileDialog dialog(nullptr, QStringLiteral("開く"), QString::fromStdString(dir.path()));
        uishared::PrepareFileChooser(dialog);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.show();
        dialog.activateWindow();
        // Focus is checked before typing so that the keys land in the name field.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClicks(field, c.typed);
        // The selection follows the typed text without the dialog being accepted; it is sorted
        // because the typed order is not what is compared.
        QStringList taken = dialog.selectedFiles();
        taken.sort();
        QStringList expected;
        for (const QString& name : c.taken)
            expected << base + name;
        EXPECT_EQ(taken, expected);
    }
}

// TypedFileNames splits the field's text: text without quotes is one name, spaces included;
// otherwise each quoted name is taken, with or without a space between, an empty pair of quotes is
// dropped, and a final unclosed quote still gives its name.
TEST(FileChooserNames, OneNameOrEachQuotedName) {
    const struct {
        QString text;
        QStringList names;
    } cases[] = {
        {"", {}},
        {"a b.txt", {"a b.txt"}},
        {R"("a.txt" "b")", {"a.txt", "b"}},
        {R"("a.txt""b")", {"a.txt", "b"}},
        {R"("a.txt" "" "c)", {"a.txt", "c"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uishared::TypedFileNames(c.text), c.names) << c.text.toStdString();
    }
}

}  // namespace
}  // namespace hx::test
