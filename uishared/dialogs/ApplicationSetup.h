#pragma once

#include <QFont>
#include <QStringList>

class QApplication;
class QCoreApplication;

// How both programs look and speak, whatever the user's locale: Qt's own texts (standard
// buttons, file choosers, edit menus) in Japanese, Japanese glyph forms for every caption,
// dates and names in the Japanese way, and password fields masked with "*". Each program
// calls SetUpApplication once, right after making its application object.
namespace hx::uishared {

// Small enough that the stored default window size and list column widths show their
// captions and values (with full hinting, which also keeps small Han characters crisp); Qt
// scales it with the screen's resolution.
inline constexpr double kApplicationPointSize = 8;

void SetUpApplication(QApplication& application);

// Loads Qt's Japanese translations from Qt's translation folder (once per application).
// False when they are not installed.
bool LoadJapaneseQtTranslations(QCoreApplication& application);

// The installed Japanese faces of the CJK fonts, best first; empty when none is installed.
QStringList JapaneseFontFamilies();

// `base` asking first for the Japanese faces, then for its own families, at `pointSize`, fully
// hinted.
// A family list rather than one family: a face without a glyph hands it to the next one, so
// Han characters never fall to a Chinese face picked by the locale.
QFont JapaneseFont(const QFont& base, double pointSize);

// The fixed-pitch counterpart of `base`: the Japanese monospaced face, else the system's
// fixed font, at the size of `base`.
QFont FixedPitchFont(const QFont& base);

}  // namespace hx::uishared
