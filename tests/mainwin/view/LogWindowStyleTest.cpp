#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <optional>

#include "common/settings/SettingsStore.h"
#include "mainwin/view/LogWindowStyle.h"
#include "tests/support/TempDir.h"

namespace hx::mainwin {
namespace {

class LogWindowStyleTest : public ::testing::Test {
protected:
    test::TempDir dir;
    common::SettingsStore store{dir.path()};
    QPlainTextEdit pane;
    QTreeWidget mainList, subList;

    void SetUp() override {
        for (QWidget* w : std::initializer_list<QWidget*>{&pane, &mainList, &subList}) {
            QFont font(QStringLiteral("Before"));
            font.setPointSize(9);
            w->setFont(font);
        }
    }
    void Integer(const char* name, std::uint32_t value) {
        ASSERT_TRUE(
            store.WriteDirectInteger("logWin", name, static_cast<std::int32_t>(value)).ok());
    }
    void Text(const char* name, const char* text) {
        ASSERT_TRUE(store.WriteText("logWin", name, text).ok());
    }
    void Load() { LoadLogWindowStyle(store, pane, mainList, subList); }
    static QColor Back(const QWidget& w) { return w.palette().color(QPalette::Base); }
    static QColor Fore(const QWidget& w) { return w.palette().color(QPalette::Text); }
};

TEST_F(LogWindowStyleTest, ThePaneTakesItsWholeGroup) {
    Integer("logBackColor", 0x000000FF);
    Integer("logFontColor", 0x00FF0000);
    Integer("logFontSize", 14);
    Text("logFontName", "ＭＳ ゴシック");  // no such font here: kept by name, drawn by another
    Text("logFontStyle", "[fsBold..fsItalic]");
    Load();
    EXPECT_EQ(Back(pane), QColor(255, 0, 0));
    EXPECT_EQ(Fore(pane), QColor(0, 0, 255));
    EXPECT_EQ(pane.font().pointSize(), 14);
    EXPECT_EQ(pane.font().family(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_TRUE(pane.font().bold());
    EXPECT_TRUE(pane.font().italic());
    EXPECT_EQ(mainList.font().family(), QStringLiteral("Before")) << "the lists' group is apart";
}

TEST_F(LogWindowStyleTest, AMissingSizeEndsTheGroupAndTheOlderLookStays) {
    Integer("logBackColor", 0x00C0C0C0);
    Integer("logFontColor", 0x00000080);
    Text("logFontName", "Other");
    Text("logFontStyle", "[fsBold]");
    Load();
    EXPECT_EQ(Back(pane), QColor(192, 192, 192));
    EXPECT_EQ(Fore(pane), QColor(128, 0, 0));
    EXPECT_EQ(pane.font().family(), QStringLiteral("Before"));
    EXPECT_EQ(pane.font().pointSize(), 9);
    EXPECT_FALSE(pane.font().bold());
}

TEST_F(LogWindowStyleTest, ATextWhereAColourBelongsEndsTheGroupAtOnce) {
    const QColor before = Back(pane);
    Text("logBackColor", "255");
    Integer("logFontColor", 0x000000FF);
    Load();
    EXPECT_EQ(Back(pane), before);
    EXPECT_NE(Fore(pane), QColor(255, 0, 0));
}

TEST_F(LogWindowStyleTest, MissingTextsAreAppliedAsEmpty) {
    QFont bold = pane.font();
    bold.setBold(true);
    pane.setFont(bold);
    Integer("logBackColor", 0);
    Integer("logFontColor", 0);
    Integer("logFontSize", 11);
    Load();
    EXPECT_EQ(pane.font().family(), QString());
    EXPECT_FALSE(pane.font().bold());
    EXPECT_EQ(pane.font().pointSize(), 11);
}

TEST_F(LogWindowStyleTest, SizesOutsideAnyFontLeaveTheSize) {
    for (std::uint32_t size : {0u, 0xFFFFFFF6u, 100000u}) {
        Integer("logBackColor", 0);
        Integer("logFontColor", 0);
        Integer("logFontSize", size);
        Text("logFontName", "Named");
        Load();
        EXPECT_EQ(pane.font().pointSize(), 9) << size;
        EXPECT_EQ(pane.font().family(), QStringLiteral("Named")) << "the group goes on";
    }
}

TEST_F(LogWindowStyleTest, ListStyleMakesBothListsBoldAndLeavesThePane) {
    Integer("lstBackColor", 0x0000FF00);
    Integer("lstFontColor", 0x00000000);
    Integer("lstFontSize", 12);
    Text("lstFontName", "Listed");
    Text("lstFontStyle", "[fsBold]");
    Load();
    for (QTreeWidget* list : {&mainList, &subList}) {
        EXPECT_EQ(Back(*list), QColor(0, 255, 0));
        EXPECT_EQ(list->font().pointSize(), 12);
        EXPECT_EQ(list->font().family(), QStringLiteral("Listed"));
        EXPECT_TRUE(list->font().bold());
    }
    EXPECT_FALSE(pane.font().bold());
}

TEST_F(LogWindowStyleTest, TheSourceListIsServedBeforeTheDestinationList) {
    Integer("lstBackColor", 0x0000FF00);
    Integer("lstFontColor", 0x000000FF);
    const QColor before = Back(subList);
    Load();
    EXPECT_EQ(Back(mainList), QColor(0, 255, 0));
    EXPECT_EQ(Fore(mainList), QColor(255, 0, 0));
    EXPECT_EQ(Back(subList), before) << "the missing size ended the group before it";
}

TEST_F(LogWindowStyleTest, SystemColoursComeFromTheDesktopPalette) {
    Integer("logBackColor", 0x000000FF);
    Load();
    Integer("logBackColor", 0xFF000005);  // the window background
    Integer("logFontColor", 0xFF000063);  // no such slot: the pane's default text colour
    Load();
    const QPalette desktop = QApplication::palette(&pane);
    EXPECT_EQ(Back(pane), desktop.color(QPalette::Base));
    EXPECT_EQ(Fore(pane), desktop.color(QPalette::Text));
}

}  // namespace
}  // namespace hx::mainwin
