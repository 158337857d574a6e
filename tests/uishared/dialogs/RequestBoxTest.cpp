/*
 * Checks that a RequestBox is wide enough to show its whole window title, with and without a title
 * of its own; without one, the title is the application name set first.
 */
#include "uishared/dialogs/RequestBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>

namespace hx::uishared {
namespace {

TEST(RequestBox, IsWideEnoughForItsTitleBesideAFramesIconAndButtons) {
    QCoreApplication::setApplicationName(QStringLiteral("HX2000 - SQL Tool"));
    struct Case {
        QString title;
        QString text;
    };
    const Case cases[] = {
        {{}, QStringLiteral("isql.exe が存在しません。")},
        {{}, QStringLiteral("OK")},
        {QStringLiteral("Hozonix2000 for SQL Server 用オプションツール"), QStringLiteral("OK")},
    };
    // Widths are measured with the system title font made bold.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    for (const Case& c : cases) {
        BoxRequest request;
        request.title = c.title;
        request.text = c.text;
        request.icon = BoxIcon::Question;
        request.buttons = {BoxButton::Yes};
        request.defaultButton = BoxButton::Yes;
        RequestBox box(request);
        // The box is shown before its width is read, so the width compared is the laid-out one.
        box.box().show();
        const QString title = box.box().windowTitle();
        // The title in a bold title font, and an icon and three buttons beside it.
        EXPECT_GE(box.box().width(), metrics.horizontalAdvance(title) + 4 * metrics.height())
            << title.toStdString();
        box.box().hide();
    }
}

}  // namespace
}  // namespace hx::uishared
