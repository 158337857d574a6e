#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

#include "common/settings/PaneStyleSettings.h"
#include "uishared/look/FontStyleText.h"

class QLabel;

// One colour and font group of the direct key `logWin` (the result pane's or the lists'), as the
// options dialog's preview labels hold it. Colours stay stored values.
namespace hx::tools::option {

struct PreviewStyle {
    std::uint32_t backColour = 0xFF00000F;
    std::uint32_t fontColour = 0xFF000008;
    std::int32_t fontSize = 9;
    QString fontName = QStringLiteral("ＭＳ Ｐゴシック");
    uishared::look::FontStyle fontStyle;
    bool operator==(const PreviewStyle&) const = default;
};

// The group's defaults: the result pane on the button face, the lists on the window colour.
PreviewStyle DefaultPreviewStyle(const common::panestyle::StyleGroup& group);

// The group read in the order back colour, font colour, size, name, style; any read
// that fails gives the whole group its defaults.
PreviewStyle ReadPreviewStyle(const common::SettingsStore& store,
                              const common::panestyle::StyleGroup& group);

// The group's values in the order font colour, size, back colour, name, style.
void AddPreviewChanges(const PreviewStyle& style, const common::panestyle::StyleGroup& group,
                       common::SettingsChanges& changes);

// Shows the style on the label; system colours are resolved through the desktop's palette.
void ShowPreviewStyle(QLabel& label, const PreviewStyle& style);

}  // namespace hx::tools::option
