#include "mainwin/FormLook.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QTabWidget>
#include <QTime>

#include "ui_TFrmMain.h"
#include "uishared/dialogs/ApplicationSetup.h"
#include "uishared/look/ColumnFit.h"

namespace hx::mainwin {

namespace {

constexpr int kSourceSizeColumn = 1;
constexpr int kSourceDateColumn = 3;
constexpr int kFreeSpaceColumn = 1;

}  // namespace

void MakePagesScroll(QTabWidget& pages) {
    const int current = pages.currentIndex();
    for (int i = 0; i < pages.count(); ++i) {
        QWidget* page = pages.widget(i);
        const QString caption = pages.tabText(i);
        pages.removeTab(i);
        auto* area = new QScrollArea;
        area->setObjectName(page->objectName() + QStringLiteral("_scroll"));
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setWidget(page);
        pages.insertTab(i, area, caption);
    }
    pages.setCurrentIndex(current);
}

void ApplyFormLook(Ui::TFrmMain& ui) {
    MakePagesScroll(*ui.PControl2);
    // The six captions are wider than the default window: arrows reach the ones cut off,
    // whatever the style prefers.
    ui.PControl2->setUsesScrollButtons(true);

    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    ui.DateTimePicker->setLocale(japanese);
    ui.DateTimePicker->setDisplayFormat(japanese.dateFormat(QLocale::LongFormat));
    // The widest date fits its own measure exactly: a little room keeps it off the arrow.
    ui.DateTimePicker->setMinimumWidth(ui.DateTimePicker->sizeHint().width() +
                                       ui.DateTimePicker->fontMetrics().averageCharWidth() * 2);

    // Sizes, dates and the free space are never cut: their columns widen to the longest text,
    // also when the lists' font grows; a wider stored width stays.
    uishared::look::KeepColumnsFitted(*ui.ListView_main, {kSourceSizeColumn, kSourceDateColumn});
    uishared::look::KeepColumnsFitted(*ui.ListView_sub, {kFreeSpaceColumn});

    // The password shows as "*" characters, whatever the style's own mask is.
    ui.Medit_crypt_key->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // The key field shows a result, not a place to type: button face, bold fixed pitch.
    QLineEdit& key = *ui.Edit_enc_firstkey;
    QPalette palette = key.palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    key.setPalette(palette);
    QFont font = uishared::FixedPitchFont(key.font());
    font.setBold(true);
    key.setFont(font);
}

QString ClockText(const QTime& time) {
    return time.toString(QStringLiteral("H:mm"));
}

}  // namespace hx::mainwin
