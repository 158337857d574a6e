// The programs speak Japanese and draw Japanese glyph forms whatever the locale: the tests run
// under C.UTF-8 as well as ja_JP.UTF-8, over an application set up as the programs set theirs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <ctime>

#include "engine/listtext/ListTexts.h"
#include "engine/listtext/ReportTexts.h"
#include "platform/FileTimes.h"
#include "tests/support/TempDir.h"
#include "uishared/dialogs/ApplicationSetup.h"
#include "uishared/dialogs/RequestBox.h"

namespace hx::uishared {
namespace {

// Each test starts from an application set up by SetUpApplication, as the programs set theirs, so
// the fonts, translations and name are the ones the programs run with.
class ApplicationSetUp : public ::testing::Test {
protected:
    void SetUp() override { SetUpApplication(*qApp); }
};

// Returns the button captions in the left-to-right order the box lays them out: the box is shown
// so its layout places the buttons, they are sorted by x position within the box, and mnemonic
// markers, either a "(&X)" or a bare "&", are stripped before the box is hidden again.
QStringList ShownTexts(RequestBox& request) {
    QMessageBox& box = request.box();
    box.show();
    QList<QAbstractButton*> buttons = request.Buttons();
    std::sort(buttons.begin(), buttons.end(), [&box](QAbstractButton* a, QAbstractButton* b) {
        return a->mapTo(&box, QPoint()).x() < b->mapTo(&box, QPoint()).x();
    });
    QStringList texts;
    for (QAbstractButton* button : buttons)
        texts << button->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
    box.hide();
    return texts;
}

TEST_F(ApplicationSetUp, BoxButtonsSpeakJapaneseInTheRequestsOrder) {
    // Without Qt's Japanese translations the standard button captions stay untranslated, so the
    // test stops here instead of comparing.
    ASSERT_TRUE(LoadJapaneseQtTranslations(*QCoreApplication::instance()))
        << "Qt's translations (qt6-translations-l10n) are missing";
    struct Case {
        std::vector<BoxButton> buttons;
        QStringList shown;
    };
    const Case cases[] = {
        {{BoxButton::Yes, BoxButton::No}, {"はい", "いいえ"}},
        {{BoxButton::Ok}, {"OK"}},
        // The deletion question: the desktop's order would put Yes to all next to Yes.
        {{BoxButton::Yes, BoxButton::No, BoxButton::Abort, BoxButton::YesToAll},
         {"はい", "いいえ", "中止", "全てはい"}},
    };
    for (const Case& c : cases) {
        BoxRequest request;
        request.text = QStringLiteral("テスト");
        request.buttons = c.buttons;
        request.defaultButton = c.buttons.front();
        RequestBox box(request);
        EXPECT_EQ(ShownTexts(box), c.shown);
    }
}

TEST_F(ApplicationSetUp, BoxEscapeAnswersAbortOrNoAndTheTitleIsTheApplications) {
    QCoreApplication::setApplicationName(QStringLiteral("Hozonix2000"));
    BoxRequest request;
    request.buttons = {BoxButton::Yes, BoxButton::No, BoxButton::Abort, BoxButton::YesToAll};
    // The request has no title, so the box takes the application name set above as its window
    // title.
    RequestBox question(request);
    EXPECT_EQ(question.box().windowTitle(), QStringLiteral("Hozonix2000"));
    question.box().show();
    question.box().reject();  // Escape
    EXPECT_EQ(question.Answer(), BoxButton::Abort);

    // Without Abort among the buttons, rejecting the box answers No, and a title given in the
    // request replaces the application's.
    request.buttons = {BoxButton::Yes, BoxButton::No};
    request.title = QStringLiteral("確認");
    RequestBox yesNo(request);
    EXPECT_EQ(yesNo.box().windowTitle(), QStringLiteral("確認"));
    yesNo.box().show();
    yesNo.box().reject();
    EXPECT_EQ(yesNo.Answer(), BoxButton::No);
}

TEST_F(ApplicationSetUp, HanCharactersTakeTheJapaneseFace) {
    const QStringList japanese = JapaneseFontFamilies();
    if (japanese.isEmpty()) GTEST_SKIP() << "no Japanese CJK font installed (fonts-noto-cjk)";
    const QFont font = QApplication::font();
    EXPECT_TRUE(japanese.contains(QFontInfo(font).family()))
        << QFontInfo(font).family().toStdString();
    // The characters whose Chinese and Japanese forms differ come from a Japanese face.
    QTextLayout layout(QStringLiteral("今続直"), font);
    // The text has to be laid out into a line before glyphRuns returns anything; each run then
    // names the raw font that drew it.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_FALSE(runs.isEmpty());
    for (const QGlyphRun& run : runs) {
        EXPECT_TRUE(japanese.contains(run.rawFont().familyName()))
            << run.rawFont().familyName().toStdString();
    }
}

TEST_F(ApplicationSetUp, LogAndListTextsKeepTheirFixedFormsWhateverTheLocale) {
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so this is 5 January 2009 at 8:03:09; the
    // expected text has no leading zeros.
    local.tm_year = 109, local.tm_mon = 0, local.tm_mday = 5;
    local.tm_hour = 8, local.tm_min = 3, local.tm_sec = 9;
    EXPECT_EQ(engine::LogTimeText(local), "2009年1月5日 8時3分9秒");
    // Index 2 is Tuesday, as tm_wday counts it.
    EXPECT_EQ(engine::WeekdayName(2), "火曜日");
    EXPECT_EQ(engine::ThousandsText(1234567), "1,234,567");
    EXPECT_EQ(engine::KilobyteText(1234567 * 1024ull), "1,234,567 KB");

    test::TempDir dir;
    const std::string file = dir / "f.txt";
    // 2049 bytes is two kilobytes and one byte, and the expected "3KB" counts the partial kilobyte
    // as a whole one.
    test::WriteFile(file, std::string(2049, 'x'));
    std::tm written{};
    written.tm_year = 126, written.tm_mon = 11, written.tm_mday = 15;
    // 15 December 2026 at 6:22:51; a tm_isdst of -1 lets mktime decide whether daylight saving
    // applies.
    written.tm_hour = 6, written.tm_min = 22, written.tm_sec = 51, written.tm_isdst = -1;
    ASSERT_TRUE(platform::SetModificationTime(file, timespec{std::mktime(&written), 0}).ok());
    // This date text pads its fields with zeros, keeps the seconds and adds the weekday.
    EXPECT_EQ(engine::FileDateText(file), "2026/12/15 06:22:51 火曜日");
    EXPECT_EQ(engine::FileSizeText(file), "3KB");
}

}  // namespace
}  // namespace hx::uishared
