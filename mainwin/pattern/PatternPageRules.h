#pragma once

#include <QString>

namespace Ui {
class TFrmMain;
}

// Rules of the pattern page's controls that hold for every pattern shown.
namespace hx::mainwin {

// Enables the controls that depend on an option and disables them while it is off: the
// generation settings on generations, the size field on the size exclusion, and so on.
void ApplyOptionEnabling(Ui::TFrmMain& ui);

// The size field of the size exclusion holds something that is not a whole number (blanks
// around an empty text count as empty, which passes).
bool SizeTextInvalid(const QString& text);

inline constexpr const char* kSizeMessage = "サイズの設定が間違っています。";
inline constexpr const char* kSizeFallback = "1000";

}  // namespace hx::mainwin
