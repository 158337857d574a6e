#pragma once

class QWidget;

namespace hx::uishared::look {

// Gives each button on the tool bars of `window` that has no accessible name its tool tip as
// one (its caption when it has no tool tip), so that a screen reader and keyboard users can
// tell the buttons apart also when they show only a picture. A bar's button for the buttons
// that do not fit is named too. Call it once the bars hold their buttons.
void NameToolBarButtons(QWidget& window);

}  // namespace hx::uishared::look
