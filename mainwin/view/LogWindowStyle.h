#pragma once

class QWidget;

namespace hx::common {
class SettingsStore;
}

namespace hx::mainwin {

// Colours and fonts of the result pane and the two lists from the direct key `logWin`: the
// pane's group (logBackColor, logFontColor, logFontSize, logFontName, logFontStyle), then the
// lists' group (lstBackColor, lstFontColor, lstFontSize, lstFontName to the source list, the
// same four again to the destination list, lstFontStyle to both). Each group is applied value
// by value in that order; a value that is missing, or not of its type, ends its group, and what
// comes after it keeps the look it had. A missing text is applied as empty: an empty font name
// (the default family) and the normal style. Sizes outside 1 to 500 points leave the size.
void LoadLogWindowStyle(const common::SettingsStore& store, QWidget& pane, QWidget& mainList,
                        QWidget& subList);

}  // namespace hx::mainwin
