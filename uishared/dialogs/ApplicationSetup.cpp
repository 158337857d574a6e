/*
 * Prepares the Qt application for Japanese: Qt's own Japanese translations, a Japanese default
 * locale, a proxy style that masks passwords with "*", and an application font. The font helpers
 * keep only installed faces from fixed candidate lists, in their order, and put them ahead of the
 * base font's families, so Qt falls back through them one by one.
 */
#include "uishared/dialogs/ApplicationSetup.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QTranslator>

namespace hx::uishared {

namespace {

// Japanese faces of the common CJK fonts in Debian, proportional and fixed-pitch.
constexpr const char* kJapaneseFaces[] = {"Noto Sans CJK JP", "Source Han Sans JP", "IPAexGothic",
                                          "IPAPGothic",       "TakaoPGothic",       "VL PGothic"};
constexpr const char* kJapaneseFixedFaces[] = {"Noto Sans Mono CJK JP", "IPAGothic", "TakaoGothic",
                                               "VL Gothic"};

// Keeps the candidates' order and drops faces not installed; the list is empty when none is.
QStringList Installed(const auto& faces) {
    QStringList families;
    for (const char* face : faces) {
        const QString family = QString::fromLatin1(face);
        if (QFontDatabase::hasFamily(family)) families << family;
    }
    return families;
}

// Password fields show "*" for each character, as the program always has; the style's own
// choice would be a dot.
class AsteriskMaskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

bool LoadJapaneseQtTranslations(QCoreApplication& application) {
    constexpr const char* kName = "hx-qt-japanese";
    // The translator is named so a repeated call finds the installed one and adds no second copy.
    if (application.findChild<QTranslator*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly))
        return true;
    auto* translator = new QTranslator(&application);
    translator->setObjectName(QString::fromLatin1(kName));
    if (!translator->load(QStringLiteral("qt_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // When the catalogue cannot be loaded, nothing is installed and the translator is freed.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

QStringList JapaneseFontFamilies() {
    return Installed(kJapaneseFaces);
}

QFont JapaneseFont(const QFont& base, double pointSize) {
    QFont font = base;
    QStringList families = JapaneseFontFamilies();
    // The base font's families follow the Japanese ones as fallbacks; its single family is used
    // when it has no list, and duplicates keep their first position.
    families << base.families();
    if (base.families().isEmpty()) families << base.family();
    families.removeDuplicates();
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont FixedPitchFont(const QFont& base) {
    // Starts from the system's fixed font and puts installed Japanese fixed faces ahead of its
    // family.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QStringList families = Installed(kJapaneseFixedFaces);
    families << font.family();
    font.setFamilies(families);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // The base size is copied in points when it was set in points, otherwise in pixels, since Qt
    // reports -1 points for a pixel-sized font.
    if (base.pointSizeF() > 0) {
        font.setPointSizeF(base.pointSizeF());
    } else {
        font.setPixelSize(base.pixelSize());
    }
    return font;
}

void SetUpApplication(QApplication& application) {
    if (!LoadJapaneseQtTranslations(application)) {
        qWarning("Qt's Japanese translations are not installed (qt6-translations-l10n)");
    }
    // Calendars, day and month names and the long date speak Japanese in any locale.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // The style is wrapped only once, so a second setup does not stack proxies.
    if (!dynamic_cast<AsteriskMaskStyle*>(QApplication::style())) {
        QApplication::setStyle(new AsteriskMaskStyle);
    }
    QApplication::setFont(JapaneseFont(QApplication::font(), kApplicationPointSize));
}

}  // namespace hx::uishared
