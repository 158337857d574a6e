/*
 * Checks how a colour is stored as a 32-bit value and how a font style is stored as text, and that
 * each converts back.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QPalette>

#include "uishared/look/FontStyleText.h"
#include "uishared/look/StoredColour.h"

namespace hx::uishared::look {
namespace {

// Distinct colours for four palette roles, so that each system-colour value can be traced to the
// role it reads.
QPalette SamplePalette() {
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Text, QColor(4, 5, 6));
    palette.setColor(QPalette::Button, QColor(7, 8, 9));
    palette.setColor(QPalette::Highlight, QColor(10, 11, 12));
    return palette;
}

TEST(StoredColour, ValuesBecomeColours) {
    struct Case {
        std::uint32_t value;
        QColor expected;
    };
    const QPalette palette = SamplePalette();
    // Plain values hold red in the low byte, green in the next and blue in the third. With a top
    // byte of 0xFF, the rest picks a system colour from the palette instead, and an index with no
    // slot gives the fallback role passed in.
    const Case cases[] = {
        {0x000000FF, QColor(255, 0, 0)},      // red: the low byte
        {0x00FF0000, QColor(0, 0, 255)},      // blue
        {0x00C0C0C0, QColor(192, 192, 192)},  // silver
        {0x00123456, QColor(0x56, 0x34, 0x12)},
        {0x12345678, QColor(0x78, 0x56, 0x34)},  // a top byte other than 0xFF is ignored
        {0xFF000005, QColor(1, 2, 3)},           // window background
        {0xFF000008, QColor(4, 5, 6)},           // window text
        {0xFF00000F, QColor(7, 8, 9)},           // button face
        {0xFF00000D, QColor(10, 11, 12)},        // highlight
        {0xFF000019, QColor(4, 5, 6)},           // index 25: no slot, the fallback role
        {0xFF0000FF, QColor(4, 5, 6)},           // far beyond the slots
        {0xFFFFFFFF, QColor(4, 5, 6)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColourFromStored(c.value, palette, QPalette::Text), c.expected)
            << std::hex << c.value;
    }
}

TEST(StoredColour, ColourPartsAreStoredInTheirOrder) {
    EXPECT_EQ(StoredFromColour(QColor(255, 0, 0)), 0x000000FFu);
    // Alpha is not stored: the 0x80 alpha leaves the top byte zero.
    EXPECT_EQ(StoredFromColour(QColor(0x56, 0x34, 0x12, 0x80)), 0x00123456u);
    // Plain values round-trip whatever palette is passed.
    for (std::uint32_t value : {0x00000000u, 0x00FFFFFFu, 0x00ABCDEFu}) {
        EXPECT_EQ(StoredFromColour(ColourFromStored(value, QPalette(), QPalette::Base)), value);
    }
}

TEST(FontStyleText, TextsAreComparedExactly) {
    struct Case {
        const char* text;
        FontStyle style;
    };
    // Only exact texts are read; a different case, separator or style, or a leading space, gives
    // no style, the same as "[]" or an empty text.
    const Case cases[] = {
        {"[fsBold]", {true, false}},
        {"[fsItalic]", {false, true}},
        {"[fsBold..fsItalic]", {true, true}},
        {"[]", {}},
        {"", {}},
        {"[fsBold,fsItalic]", {}},
        {"[fsbold]", {}},
        {" [fsBold]", {}},
        {"[fsUnderline]", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FontStyleFromText(QString::fromUtf8(c.text)), c.style) << c.text;
    }
}

TEST(FontStyleText, EveryStyleHasItsText) {
    for (FontStyle style :
         {FontStyle{}, FontStyle{true, false}, FontStyle{false, true}, FontStyle{true, true}}) {
        EXPECT_EQ(FontStyleFromText(FontStyleText(style)), style);
    }
    // The empty style is written as "[]", and ApplyFontStyle both sets and clears bold and italic.
    EXPECT_EQ(FontStyleText({}), QStringLiteral("[]"));
    QFont font;
    ApplyFontStyle(font, {true, true});
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    ApplyFontStyle(font, {});
    EXPECT_FALSE(font.bold());
    EXPECT_FALSE(font.italic());
}

}  // namespace
}  // namespace hx::uishared::look
