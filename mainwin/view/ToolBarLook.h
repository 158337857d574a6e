#pragma once

class QToolBar;

namespace hx::mainwin {

// The tool bar's widths: with captions under the pictures, and with pictures only.
inline constexpr int kToolBarWidthWithCaptions = 694;
inline constexpr int kToolBarWidthIconsOnly = 410;

// Captions under the pictures at 694 pixels, or pictures only at 410; a gradient behind the
// buttons or the plain bar. The buttons follow the bar's button style.
void ApplyToolBarLook(QToolBar& bar, bool captions, bool gradient);

}  // namespace hx::mainwin
