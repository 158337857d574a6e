/*
 * Converts one colour and font group between the settings store, the dialog's PreviewStyle value
 * and a preview label. Reads and writes go through the pane-style settings helpers, which fix the
 * order of the stored values. Colours stay stored numbers until ShowPreviewStyle resolves them for
 * display.
 */
#include "tools/option/PreviewStyle.h"

#include <QApplication>
#include <QLabel>

#include "uishared/look/StoredColour.h"

namespace hx::tools::option {

PreviewStyle DefaultPreviewStyle(const common::panestyle::StyleGroup& group) {
    PreviewStyle style;
    // Only the back colour depends on the group; every other field keeps the struct's defaults.
    style.backColour = static_cast<std::uint32_t>(group.backColor.number);
    return style;
}

PreviewStyle ReadPreviewStyle(const common::SettingsStore& store,
                              const common::panestyle::StyleGroup& group) {
    const std::optional<common::panestyle::StoredStyle> stored =
        common::panestyle::ReadStyleGroup(store, group);
    // A group that cannot be read whole falls back on its defaults, never on a mix of read and
    // default values.
    if (!stored) return DefaultPreviewStyle(group);
    return {stored->backColour, stored->fontColour, stored->fontSize,
            QString::fromStdString(stored->fontName),
            uishared::look::FontStyleFromText(QString::fromStdString(stored->fontStyle))};
}

void AddPreviewChanges(const PreviewStyle& style, const common::panestyle::StyleGroup& group,
                       common::SettingsChanges& changes) {
    common::panestyle::AddStyleGroupChanges(
        {style.backColour, style.fontColour, style.fontSize, style.fontName.toStdString(),
         uishared::look::FontStyleText(style.fontStyle).toStdString()},
        group, changes);
}

void ShowPreviewStyle(QLabel& label, const PreviewStyle& style) {
    const QPalette desktop = QApplication::palette(&label);
    QPalette palette = label.palette();
    // ColourFromStored resolves a stored value against the desktop palette, given Base for the
    // background and Text for the font colour.
    palette.setColor(QPalette::Window,
                     uishared::look::ColourFromStored(style.backColour, desktop, QPalette::Base));
    palette.setColor(QPalette::WindowText,
                     uishared::look::ColourFromStored(style.fontColour, desktop, QPalette::Text));
    label.setPalette(palette);
    // A QLabel paints its Window colour only with autofill on; without it the back colour would
    // not show.
    label.setAutoFillBackground(true);
    QFont font = label.font();
    font.setFamily(style.fontName);
    // A size outside 1 to 500 leaves the label's current point size.
    if (style.fontSize > 0 && style.fontSize <= 500) font.setPointSize(style.fontSize);
    uishared::look::ApplyFontStyle(font, style.fontStyle);
    label.setFont(font);
}

}  // namespace hx::tools::option
