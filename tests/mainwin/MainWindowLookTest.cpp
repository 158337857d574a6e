// The main window as a user first sees it: its size, the values its controls start with, the
// texts its columns hold at their default widths, and a result pane that follows its end.
#include <QApplication>
#include <QDateEdit>
#include <QFontInfo>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>
#include <functional>

#include "mainwin/FormLook.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "uishared/dialogs/ApplicationSetup.h"

namespace hx::mainwin {
namespace {

// The windows look as they do in the programs.
class MainWindowLook : public test::MainWindowFixture {
protected:
    // Runs the application-wide setup before each test, so the style and fonts match those the
    // expected sizes and texts were taken with.
    void SetUp() override { uishared::SetUpApplication(*qApp); }
};

// Formats a widget's size as width x height, for example "700x567".
QString Size(const QWidget& widget) {
    return QStringLiteral("%1x%2").arg(widget.width()).arg(widget.height());
}

QString YesNo(bool on) {
    return on ? QStringLiteral("yes") : QStringLiteral("no");
}

// The drop-down buttons of the tool bar show their arrow apart from their caption.
QString ArrowApart(TFrmMain& window, const QString& caption) {
    // Finds the tool bar button by its caption. MenuButtonPopup gives the arrow its own part of
    // the button. If no caption matches, the result is "missing", which fails the comparison.
    for (auto* button : window.ui().TBar1->findChildren<QToolButton*>()) {
        if (button->text() == caption) {
            return YesNo(button->popupMode() == QToolButton::MenuButtonPopup);
        }
    }
    return QStringLiteral("missing");
}

TEST_F(MainWindowLook, StartGeometryAndStartValues) {
    auto window = MakeWindow();
    window->show();
    QApplication::processEvents();
    Ui::TFrmMain& ui = window->ui();
    struct Row {
        const char* what;
        std::function<QString()> shown;
        QString expected;
    };
    const QLineEdit& key = *ui.Edit_enc_firstkey;
    // The lambdas run only in the loop below, after showing and event processing, so they read the
    // laid-out window.
    const Row rows[] = {
        {"window size", [&] { return Size(*window); }, "700x567"},
        {"size exclusion", [&] { return ui.Edt_jyogai_size->text(); }, "0"},
        {"generations before the first reset", [&] { return ui.EdtSedkazu->text(); }, "1"},
        {"date picker shows the long date", [&] { return ui.DateTimePicker->displayFormat(); },
         "yyyy年M月d日dddd"},
        {"date picker today",
         [&] { return YesNo(ui.DateTimePicker->date() == QDate::currentDate()); }, "yes"},
        {"password mask",
         [&] {
             // The password character is taken from the key field's own style.
             return QString(QChar(ui.Medit_crypt_key->style()->styleHint(
                 QStyle::SH_LineEdit_PasswordCharacter, nullptr, ui.Medit_crypt_key)));
         },
         "*"},
        {"password field masks",
         [&] { return YesNo(ui.Medit_crypt_key->echoMode() == QLineEdit::Password); }, "yes"},
        {"first key read-only", [&] { return YesNo(key.isReadOnly()); }, "yes"},
        {"first key button face",
         [&] {
             // When the Base colour equals the Button colour, the read-only key field looks like a
             // button face.
             return YesNo(key.palette().color(QPalette::Base) ==
                          key.palette().color(QPalette::Button));
         },
         "yes"},
        {"first key bold", [&] { return YesNo(QFontInfo(key.font()).bold()); }, "yes"},
        {"first key fixed pitch",
         [&] {
             // Fixed pitch is checked by width: in a proportional font, four i's are narrower than
             // four M's.
             const QFontMetrics metrics(key.font());
             return YesNo(metrics.horizontalAdvance(QStringLiteral("iiii")) ==
                          metrics.horizontalAdvance(QStringLiteral("MMMM")));
         },
         "yes"},
        {"clock h:mm",
         [&] {
             // Status panel 3 holds the clock. The pattern takes an hour from 0 to 23 with no
             // leading zero and exactly two minute digits.
             return YesNo(QRegularExpression(QStringLiteral("^([0-9]|1[0-9]|2[0-3]):[0-5][0-9]$"))
                              .match(window->StatusPanel(3).text())
                              .hasMatch());
         },
         "yes"},
        {"自動更新 arrow apart", [&] { return ArrowApart(*window, "自動更新"); }, "yes"},
        {"バックアップ元 arrow apart", [&] { return ArrowApart(*window, "バックアップ元"); },
         "yes"},
        {"option tabs scroll", [&] { return YesNo(ui.PControl2->usesScrollButtons()); }, "yes"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.shown(), row.expected) << row.what;
    // ClockText drops the hour's leading zero but keeps the minutes' zero.
    EXPECT_EQ(ClockText(QTime(6, 0)), "6:00");
    EXPECT_EQ(ClockText(QTime(23, 5)), "23:05");
}

TEST_F(MainWindowLook, WindowKeepsItsSizeOnEveryPageAndShrinksBelowThem) {
    auto window = MakeWindow();
    window->show();
    QApplication::processEvents();
    Ui::TFrmMain& ui = window->ui();
    // Every pairing of an outer tab page with an option page must leave the window at its start
    // size.
    for (int page = 0; page < ui.PControl1->count(); ++page) {
        ui.PControl1->setCurrentIndex(page);
        for (int option = 0; option < ui.PControl2->count(); ++option) {
            ui.PControl2->setCurrentIndex(option);
            QApplication::processEvents();
            EXPECT_EQ(Size(*window), "700x567") << page << " " << option;
        }
    }
    for (int option = 0; option < ui.PControl2->count(); ++option) {
        // Each option page is a QScrollArea, which is what lets the window shrink below its pages'
        // size.
        EXPECT_TRUE(qobject_cast<QScrollArea*>(ui.PControl2->widget(option))) << option;
    }
    // The option pages scroll rather than hold the window at their size.
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    EXPECT_LT(least.width(), 560);
    EXPECT_LT(least.height(), 480);
    window->resize(least);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), least);
}

// The texts each visible column holds, at the stored default widths, in the window's font.
TEST_F(MainWindowLook, DefaultColumnWidthsShowTheirTexts) {
    auto window = MakeWindow();
    window->show();
    QApplication::processEvents();
    Ui::TFrmMain& ui = window->ui();
    struct Cell {
        QTreeWidget* list;
        int column;
        QString text;   // as a value of the column
        QString keeps;  // what must show of it; empty: all of it
    };
    const Cell cells[] = {
        {ui.ListView_main, 1, "<DIR>", {}},
        {ui.ListView_main, 1, "9,999KB", {}},
        {ui.ListView_main, 2, "フォルダー", {}},
        {ui.ListView_main, 2, "TXT ファイル", {}},
        // The weekday gives way; date and time stay whole.
        {ui.ListView_main, 3, "2026/12/14 22:33:59 月曜日", "2026/12/14 22:33:59"},
        {ui.ListView_main, 4, "R H S A C ", {}},
        {ui.ListView_sub, 1, "99,999,999,999 バイト", {}},
        {ui.ListView_sub, 1, "約 9,999,999 MB", {}},
        {ui.ListView_sub, 1, "取得不可", {}},
        {ui.ListView_sub, 2, "ext4", {}},
    };
    for (const Cell& cell : cells) {
        // The room for text is the section width less a margin on each side, where the margin is
        // the focus frame margin plus 1 pixel.
        const int margin = cell.list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
        const int room = cell.list->header()->sectionSize(cell.column) - 2 * margin;
        // elidedText returns a text that fits unchanged. For the date cell, only the prefix in
        // `keeps` has to survive.
        const QString shown = cell.list->fontMetrics().elidedText(cell.text, Qt::ElideRight, room);
        if (cell.keeps.isEmpty()) {
            EXPECT_EQ(shown, cell.text) << room;
        } else {
            EXPECT_TRUE(shown.startsWith(cell.keeps)) << shown.toStdString() << " " << room;
        }
    }
    for (QTreeWidget* list : {ui.ListView_main, ui.ListView_sub}) {
        QHeaderView& header = *list->header();
        // A caption needs the header margin on both sides, on top of its own advance.
        const int margin = 2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin);
        for (int column = 0; column < header.count(); ++column) {
            // Hidden columns are skipped, since they have no width to check.
            if (header.isSectionHidden(column)) continue;
            const QString caption = list->headerItem()->text(column);
            EXPECT_LE(header.fontMetrics().horizontalAdvance(caption) + margin,
                      header.sectionSize(column))
                << caption.toStdString();
        }
    }
}

// Long lines bring in the horizontal scroll bar after the pane scrolled: the last line must
// still show.
TEST_F(MainWindowLook, ResultPaneShowsItsLastLineAfterEveryAddedLine) {
    auto window = MakeWindow();
    window->show();
    QApplication::processEvents();
    QPlainTextEdit& pane = *window->ui().RichEdit1;
    for (int i = 1; i <= 200; ++i) {
        QString line = QStringLiteral("行 %1 ").arg(i);
        // Every 50th line gets 300 wide characters, which brings in the horizontal scroll bar
        // after the pane has already scrolled.
        if (i % 50 == 0) line += QString(300, QChar(u'長'));
        window->Host().AddResultLine(line.toStdString());
        // The added line is flushed to the pane before the last line's position is measured.
        window->Host().FlushDisplay();
        QApplication::processEvents();
        QTextCursor end(pane.document());
        end.movePosition(QTextCursor::End);
        // The cursor rectangle at the document's end must lie within the viewport, between 0 and
        // the viewport height.
        const QRect last = pane.cursorRect(end);
        ASSERT_GE(last.top(), 0) << i;
        ASSERT_LE(last.bottom(), pane.viewport()->height()) << i;
    }
    EXPECT_TRUE(pane.horizontalScrollBar()->isVisible());
    EXPECT_EQ(pane.document()->lastBlock().text(),
              QStringLiteral("行 200 ") + QString(300, QChar(u'長')));

    // Scrolled up by the user, the pane stays put until the next line comes.
    pane.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    QApplication::processEvents();
    EXPECT_EQ(pane.verticalScrollBar()->value(), 0);
    window->Host().AddResultLine("次の行");
    window->Host().FlushDisplay();
    QApplication::processEvents();
    // The next line brings the pane back to its end, with the scroll bar at its maximum.
    EXPECT_EQ(pane.verticalScrollBar()->value(), pane.verticalScrollBar()->maximum());
}

}  // namespace
}  // namespace hx::mainwin
