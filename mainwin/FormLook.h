#pragma once

#include <QString>

class QTabWidget;
class QTime;

namespace Ui {
class TFrmMain;
}

namespace hx::mainwin {

// What the form leaves to code: the option pages scroll inside their page control, so the
// window never grows for them and can be made smaller than they are; the date picker shows
// the long date; the lists' size, date and free-space columns fit their texts; the first-key
// field has the button face and a bold fixed-pitch font.
void ApplyFormLook(Ui::TFrmMain& ui);

// Puts each page of `pages` into a scroll area of its own, keeping its tab and place.
void MakePagesScroll(QTabWidget& pages);

// The clock panel's time: hours without, minutes with a leading zero ("6:05", "23:59").
QString ClockText(const QTime& time);

}  // namespace hx::mainwin
