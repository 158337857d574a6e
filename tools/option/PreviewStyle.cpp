#include "tools/option/PreviewStyle.h"

#include <QApplication>
#include <QLabel>

#include "common/settings/DirectGroupReader.h"
#include "common/settings/ProgramSettings.h"
#include "common/settings/SettingsChanges.h"
#include "common/settings/SettingsStore.h"
#include "uishared/look/StoredColour.h"

namespace hx::tools::option {

namespace {

std::string Name(std::string_view prefix, std::string_view part) {
    return std::string(prefix) + std::string(part);
}

}  // namespace

PreviewStyle DefaultPreviewStyle(std::string_view prefix) {
    PreviewStyle style;
    if (prefix == "lst") style.backColour = 0xFF000005;
    return style;
}

PreviewStyle ReadPreviewStyle(const common::SettingsStore& store, std::string_view prefix) {
    common::DirectGroupReader reader(store.OpenKey(common::kLogWinKey));
    std::int32_t back = 0, colour = 0, size = 0;
    std::string name, style;
    reader.Integer(Name(prefix, "BackColor"), back);
    reader.Integer(Name(prefix, "FontColor"), colour);
    reader.Integer(Name(prefix, "FontSize"), size);
    reader.Text(Name(prefix, "FontName"), name);
    reader.Text(Name(prefix, "FontStyle"), style);
    if (!reader.ok()) return DefaultPreviewStyle(prefix);
    return {static_cast<std::uint32_t>(back), static_cast<std::uint32_t>(colour), size,
            QString::fromStdString(name),
            uishared::look::FontStyleFromText(QString::fromStdString(style))};
}

void AddPreviewChanges(const PreviewStyle& style, std::string_view prefix,
                       common::SettingsChanges& changes) {
    const std::string_view key = common::kLogWinKey;
    changes.WriteDirectInteger(key, Name(prefix, "FontColor"),
                               static_cast<std::int32_t>(style.fontColour));
    changes.WriteDirectInteger(key, Name(prefix, "FontSize"), style.fontSize);
    changes.WriteDirectInteger(key, Name(prefix, "BackColor"),
                               static_cast<std::int32_t>(style.backColour));
    changes.WriteText(key, Name(prefix, "FontName"), style.fontName.toStdString());
    changes.WriteText(key, Name(prefix, "FontStyle"),
                      uishared::look::FontStyleText(style.fontStyle).toStdString());
}

void ShowPreviewStyle(QLabel& label, const PreviewStyle& style) {
    const QPalette desktop = QApplication::palette(&label);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window,
                     uishared::look::ColourFromStored(style.backColour, desktop, QPalette::Base));
    palette.setColor(QPalette::WindowText,
                     uishared::look::ColourFromStored(style.fontColour, desktop, QPalette::Text));
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    QFont font = label.font();
    font.setFamily(style.fontName);
    if (style.fontSize > 0 && style.fontSize <= 500) font.setPointSize(style.fontSize);
    uishared::look::ApplyFontStyle(font, style.fontStyle);
    label.setFont(font);
}

}  // namespace hx::tools::option
