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

#include "mainwin/dialogs/ApplicationSetup.h"
#include "mainwin/dialogs/RequestBox.h"

namespace hx::mainwin {
namespace {

// Each test first sets up the application object the way the programs do, so locale, translations
// and font follow the programs' setup.
class ApplicationSetUp : public ::testing::Test {
protected:
    void SetUp() override { SetUpApplication(*qApp); }
};

// The box is shown so its layout places the buttons; sorting by their x position within the box
// gives their order left to right on screen.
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
    // Without Qt's Japanese translations the standard buttons would keep their English texts, so
    // the remaining checks would be meaningless.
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
        // The first requested button is made the default in each case.
        request.defaultButton = c.buttons.front();
        RequestBox box(request);
        EXPECT_EQ(ShownTexts(box), c.shown);
    }
}

// Rejecting the box, as Escape does, must give Abort when Abort is offered and No otherwise; the
// title is the request's when it sets one, else the application's name.
TEST_F(ApplicationSetUp, BoxEscapeAnswersAbortOrNoAndTheTitleIsTheApplications) {
    // The application name is global to the process, so later tests in the run see it too.
    QCoreApplication::setApplicationName(QStringLiteral("Hozonix2000"));
    BoxRequest request;
    request.buttons = {BoxButton::Yes, BoxButton::No, BoxButton::Abort, BoxButton::YesToAll};
    RequestBox question(request);
    EXPECT_EQ(question.box().windowTitle(), QStringLiteral("Hozonix2000"));
    question.box().show();
    // The box must be shown before it is rejected, as it would be when a user presses Escape.
    question.box().reject();  // Escape
    EXPECT_EQ(question.Answer(), BoxButton::Abort);

    request.buttons = {BoxButton::Yes, BoxButton::No};
    request.title = QStringLiteral("確認");
    RequestBox yesNo(request);
    EXPECT_EQ(yesNo.box().windowTitle(), QStringLiteral("確認"));
    yesNo.box().show();
    yesNo.box().reject();
    EXPECT_EQ(yesNo.Answer(), BoxButton::No);
}

// Fails if the application font, or a fallback chosen for these characters, is not one of the
// installed Japanese families.
TEST_F(ApplicationSetUp, HanCharactersTakeTheJapaneseFace) {
    const QStringList japanese = JapaneseFontFamilies();
    // Without a Japanese CJK font there is nothing to check, so the test is skipped rather than
    // failed.
    if (japanese.isEmpty()) GTEST_SKIP() << "no Japanese CJK font installed (fonts-noto-cjk)";
    const QFont font = QApplication::font();
    EXPECT_TRUE(japanese.contains(QFontInfo(font).family()))
        << QFontInfo(font).family().toStdString();
    // The characters whose Chinese and Japanese forms differ come from a Japanese face.
    QTextLayout layout(QStringLiteral("今続直"), font);
    // Glyph runs exist only after the text has been laid out into a line, so the layout is run
    // before reading them.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_FALSE(runs.isEmpty());
    // Every run is checked, since a fallback face for any one character would show up as a run of
    // its own.
    for (const QGlyphRun& run : runs) {
        EXPECT_TRUE(japanese.contains(run.rawFont().familyName()))
            << run.rawFont().familyName().toStdString();
    }
}

}  // namespace
}  // namespace hx::mainwin
