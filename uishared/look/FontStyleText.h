#pragma once

#include <QString>

class QFont;

// Font styles as the settings store keeps them: "[fsBold]", "[fsItalic]", "[fsBold..fsItalic]"
// or "[]".
namespace hx::uishared::look {

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool operator==(const FontStyle&) const = default;
};

// The style a stored text names. The text is compared exactly: any other text, an empty one or
// "[fsBold,fsItalic]" included, is the normal style.
FontStyle FontStyleFromText(const QString& text);

// The text to store for a style; underline and strike-out are not kept.
QString FontStyleText(FontStyle style);

// Gives the font the style's weight and slant.
void ApplyFontStyle(QFont& font, FontStyle style);

}  // namespace hx::uishared::look
