/*
 * Maps bold/italic flags to and from the four stored style texts. Each text that FontStyleText
 * writes reads back unchanged through FontStyleFromText.
 */
#include "uishared/look/FontStyleText.h"

#include <QFont>

namespace hx::uishared::look {

namespace {

const QString kBold = QStringLiteral("[fsBold]");
const QString kItalic = QStringLiteral("[fsItalic]");
const QString kBoldItalic = QStringLiteral("[fsBold..fsItalic]");

}  // namespace

FontStyle FontStyleFromText(const QString& text) {
    if (text == kBold) return {true, false};
    if (text == kItalic) return {false, true};
    if (text == kBoldItalic) return {true, true};
    return {};
}

QString FontStyleText(FontStyle style) {
    if (style.bold && style.italic) return kBoldItalic;
    if (style.bold) return kBold;
    if (style.italic) return kItalic;
    // The normal style's text, which FontStyleFromText also reads as normal.
    return QStringLiteral("[]");
}

void ApplyFontStyle(QFont& font, FontStyle style) {
    font.setBold(style.bold);
    font.setItalic(style.italic);
}

}  // namespace hx::uishared::look
