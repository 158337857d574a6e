/*
 * Warns about non-numeric keys typed into the options dialog's number fields without blocking
 * them. The filter is parented to the form and installed on each named field found; for a key
 * outside the silent set its eventFilter beeps and shows that field's message, then lets the key
 * through.
 */
#include "tools/option/KeyFilters.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "uishared/dialogs/DialogService.h"

namespace hx::tools::option {

namespace {

struct FieldMessage {
    const char* field;
    const char* text;
    bool errorBox;  // an error box with a single Yes button at the dialog's question place
};

// Fields without errorBox get the request's own default box settings.
constexpr FieldMessage kFields[] = {
    {"edtTime", "設定時間が正しくありません!(例)1～999", false},
    {"EdtH", "数字を入力してください。（例）0～23", false},
    {"EdtM", "数字を入力してください。（例）0～59", false},
    {"Edit_log_size", "ログファイルサイズに数字以外が入力されています。", true},
    {"LEdit_port", "ポートの設定に数字以外が入力されています。", true},
};

// QChar::isDigit accepts every decimal digit, so full-width digits pass silently too.
bool PassesSilently(QChar c) {
    return c.isDigit() || c == QLatin1Char('\b') || c == QLatin1Char('.') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

}  // namespace

NumberKeyFilter::NumberKeyFilter(QWidget& form, uishared::DialogService& dialogs,
                                 std::function<void()> beep)
    : QObject(&form), form_(form), dialogs_(dialogs), beep_(std::move(beep)) {
    for (const FieldMessage& field : kFields) {
        if (auto* edit = form.findChild<QLineEdit*>(QString::fromLatin1(field.field)))
            edit->installEventFilter(this);
    }
}

bool NumberKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // Keys that type nothing (arrows, shortcuts) are no characters.
    if (typed.size() != 1 || (!typed[0].isPrint() && !PassesSilently(typed[0]))) return false;
    if (PassesSilently(typed[0])) return false;
    // The table's field names are distinct, so one key gives at most one beep and box.
    for (const FieldMessage& field : kFields) {
        if (watched->objectName() != QLatin1String(field.field)) continue;
        beep_();
        uishared::BoxRequest box;
        box.owner = &form_;
        box.text = QString::fromUtf8(field.text);
        if (field.errorBox) {
            box.icon = uishared::BoxIcon::Error;
            box.buttons = {uishared::BoxButton::Yes};
            box.defaultButton = uishared::BoxButton::Yes;
            box.position = uishared::QuestionPosition(form_);
        }
        dialogs_.ShowBox(box);
    }
    // Returning false even after a warning lets the edit still receive the key: "a" typed into
    // EdtH beeps, shows the hour message and is then entered.
    return false;
}

}  // namespace hx::tools::option
