#include "tools/option/PreviewStyle.h"

#include <QApplication>
#include <QLabel>

#include "common/settings/DirectGroupReader.h"
#include "common/settings/ProgramSettings.h"
#include "common/settings/SettingsChanges.h"
#include "common/settings/SettingsStore.h"
#include "uishared/look/StoredColour.h"

namespace hx::tools::option {

PreviewStyle DefaultPreviewStyle(const common::panestyle::StyleGroup& group) {
    PreviewStyle style;
    style.backColour = static_cast<std::uint32_t>(group.backColor.number);
    return style;
}

PreviewStyle ReadPreviewStyle(const common::SettingsStore& store,
                              const common::panestyle::StyleGroup& group) {
    common::DirectGroupReader reader(store.OpenKey(common::kLogWinKey));
    std::int32_t back = 0, colour = 0, size = 0;
    std::string name, style;
    reader.Integer(group.backColor, back);
    reader.Integer(group.fontColor, colour);
    reader.Integer(group.fontSize, size);
    reader.Text(group.fontName, name);
    reader.Text(group.fontStyle, style);
    if (!reader.ok()) return DefaultPreviewStyle(group);
    return {static_cast<std::uint32_t>(back), static_cast<std::uint32_t>(colour), size,
            QString::fromStdString(name),
            uishared::look::FontStyleFromText(QString::fromStdString(style))};
}

void AddPreviewChanges(const PreviewStyle& style, const common::panestyle::StyleGroup& group,
                       common::SettingsChanges& changes) {
    changes.WriteDirectInteger(group.fontColor, static_cast<std::int32_t>(style.fontColour));
    changes.WriteDirectInteger(group.fontSize, style.fontSize);
    changes.WriteDirectInteger(group.backColor, static_cast<std::int32_t>(style.backColour));
    changes.WriteText(group.fontName, style.fontName.toStdString());
    changes.WriteText(group.fontStyle,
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
