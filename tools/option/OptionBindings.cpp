/*
 * Moves the options dialog's settings between the settings store and the form's controls. Static
 * tables bind each control name to a setting definition: texts, booleans, the mail group, and
 * three number fields driven through arrow controls. LoadSectionValues fills the form,
 * NormaliseClockFields tidies the hour and minute texts, and AddSectionChanges writes every
 * control's value into a change set. A protected text that could not be decrypted is flagged on
 * its field while loading, and that flag keeps the field, if left empty, from overwriting the
 * stored text.
 */
#include "tools/option/OptionBindings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <cassert>

#include "common/settings/BehaviourSettings.h"
#include "common/settings/CipherSettings.h"
#include "common/settings/DecimalText.h"
#include "common/settings/LogSettings.h"
#include "common/settings/MailSettings.h"
#include "common/settings/ProgramSettings.h"
#include "common/settings/ProxySettings.h"
#include "common/settings/RunEndSettings.h"
#include "common/settings/ScheduleSettings.h"
#include "common/settings/SettingsChanges.h"
#include "common/settings/SettingsStore.h"
#include "common/settings/StartupSettings.h"
#include "common/settings/ViewSettings.h"
#include "tools/option/UpDownArrows.h"

namespace hx::tools::option {

namespace {

// The definition gives the default text or number and whether the value is protected.
struct Binding {
    const char* control;
    const common::SettingDef* def;
};

// In the order they are stored.
constexpr Binding kSettingsTexts[] = {
    {"edtTime", &common::schedule::kTimeCnt},
    {"EdtH", &common::schedule::kRegH},
    {"EdtM", &common::schedule::kRegM},
    {"EdtMask", &common::behaviour::kMask},
    {"EdtSoundFile", &common::runend::kWavFile},
    {"EdtLog", &common::logs::kLogFile},
    {"EdtEditer", &common::logs::kLogEdit},
    {"EdtPatFile", &common::startup::kPatFile},
    {"Edt_ini_dir", &common::behaviour::kInidir},
    {"Edit_log_dir", &common::logs::kLogdir},
    {"Edit_log_size", &common::logs::kLogsize},
    {"CboBox_buff", &common::behaviour::kBuffIDX},
    {"LEdit_address", &common::proxy::kProxyAddress},
    {"LEdit_port", &common::proxy::kProxyPort},
    {"LEdit_proxy_user", &common::proxy::kProxyUser},
    {"LEdit_proxy_pass", &common::proxy::kProxyPass},
    {"Edit_enc_firstkey", &common::cipher::kEncFirstkey},
    {"ledit_errlog", &common::logs::kErrLogFile},
};

// Radio pairs stand first and second, as they are loaded.
constexpr Binding kSettingsBooleans[] = {
    {"RBTnow", &common::schedule::kRBTnow},
    {"RBTproNow", &common::schedule::kRBTproNow},
    {"CheckBox10", &common::schedule::kAccTime},
    {"RButton_day", &common::schedule::kEDays},
    {"RButton_week", &common::schedule::kWeek},
    {"CBox26", &common::schedule::kMon},
    {"CBox27", &common::schedule::kTue},
    {"CBox28", &common::schedule::kWed},
    {"CBox29", &common::schedule::kThu},
    {"CBox30", &common::schedule::kFri},
    {"CBox31", &common::schedule::kSat},
    {"CBox32", &common::schedule::kSun},
    {"RBTNow2", &common::schedule::kRBTnow2},
    {"RBTProNow2", &common::schedule::kRBTProNow2},
    {"CheckBox2", &common::startup::kBoot},
    {"CheckBox3", &common::startup::kAutoBackup},
    {"CheckBox4", &common::startup::kBootBackup},
    {"RBCnow", &common::startup::kRBCnow},
    {"RBCproNow", &common::startup::kRBCproNow},
    {"CBox_security", &common::startup::kSecurity},
    {"CBox20", &common::startup::kBootpatfile},
    {"CheckBox13", &common::startup::kAutoPat},
    {"CBox_last_pattern", &common::startup::kLastpattern},
    {"CheckBox6", &common::runend::kPgEnd},
    {"CBox24", &common::runend::kWinLogoff},
    {"CheckBox8", &common::runend::kWinEnd},
    {"CheckBox23", &common::runend::kHardOff},
    {"CheckBox7", &common::runend::kSound},
    {"CheckBox11", &common::logs::kLogflg},
    {"CheckBox21", &common::logs::kEasylog},
    {"CBox21", &common::logs::kLogsizeflg},
    {"CBox39", &common::logs::kLogsizeAutochg},
    {"CBox10", &common::view::kBackStyle1},
    {"CBox11", &common::view::kBackStyle2},
    {"CBox12", &common::view::kBackStyle3},
    {"CBox13", &common::view::kBackStyle4},
    {"CBox14", &common::view::kBackStyle5},
    {"CheckBox9", &common::view::kNof},
    {"CheckBox5", &common::view::kAnim},
    {"CBox_Tray_BalloonHint", &common::view::kTrayHint},
    {"CBox_Tray_BalloonHint_Error", &common::view::kTrayHintError},
    {"CheckBox17", &common::behaviour::kBeforeDelChk},
    {"CheckBox12", &common::behaviour::kDigChk},
    {"CheckBox14", &common::behaviour::kSuccession},
    {"CheckBox20", &common::behaviour::kNewPatOpt},
    {"CBox15", &common::behaviour::kFileSizeH},
    {"CBox16", &common::behaviour::kBootAnim},
    {"CBox23", &common::behaviour::kBootAnimALPHA},
    {"CheckBox22", &common::behaviour::kAppMax},
    {"CBox22", &common::behaviour::kPatsavechk},
    {"CBox33", &common::behaviour::kBuffFlg},
    {"Cbox_proxy", &common::proxy::kProxy},
    {"CBox_cryptkey", &common::cipher::kCryptkey},
};

// Loaded after the main booleans and written in the same order.
constexpr Binding kSmtpBooleans[] = {
    {"CBox34", &common::mail::kSendMail},     {"RB_all_send", &common::mail::kAllSend},
    {"RB_err_send", &common::mail::kErrSend}, {"CBox37", &common::mail::kAttachOn},
    {"RB_Alllog", &common::mail::kAlllog},    {"RB_Errlog", &common::mail::kErrlog},
    {"CBox38", &common::mail::kAttachComp},   {"CBox35", &common::mail::kSmtpSsl},
    {"CBox36", &common::mail::kSmtpLogin},
};

// Loaded and written last, after every boolean.
constexpr Binding kSmtpTexts[] = {
    {"LEdit_from_address", &common::mail::kFromaddress},
    {"LEdit_to_address", &common::mail::kToaddress},
    {"LEdit_mail_subject", &common::mail::kSubject},
    {"LEdit_smtp_server", &common::mail::kSmtpServer},
    {"LEdit_smtp_port", &common::mail::kSmtpPort},
    {"LEdit_smtp_loginname", &common::mail::kSmtpLoginname},
    {"LEdit_smtp_loginpass", &common::mail::kSmtpLoginpass},
};

// The number fields shown through their arrows, with the arrows' range.
struct NumberField {
    const char* arrows;
    const char* edit;
    const common::SettingDef* def;
    int minimum, maximum;
};
// The limits handed to each field's arrows, e.g. the hour arrows run from 0 to 23.
constexpr NumberField kNumberFields[] = {
    {"UpDown1", "edtTime", &common::schedule::kTimeCnt, 1, 9999},
    {"UpDown2", "EdtH", &common::schedule::kRegH, 0, 23},
    {"UpDown3", "EdtM", &common::schedule::kRegM, 0, 59},
};

// Each named control must exist with exactly that type; the assert stops a debug build when one is
// missing.
template <class T>
T& Control(QWidget& form, const char* name) {
    T* control = form.findChild<T*>(QString::fromLatin1(name));
    assert(control);
    return *control;
}

const common::SettingDef& Def(const Binding& binding) {
    return *binding.def;
}

// A default text that is not a decimal integer gives 0.
std::int32_t DefaultNumber(const Binding& binding) {
    return common::ParseDecimalInt32(Def(binding).text).value_or(0);
}

// These four are left out of plain text loading: the three are loaded through their arrows and the
// buffer as the combo's index.
bool IsNumberField(const Binding& binding) {
    for (const NumberField& field : kNumberFields)
        if (binding.def == field.def) return true;
    return binding.def == &common::behaviour::kBuffIDX;
}

// UTF-8 bytes, the form the store's texts take here.
std::string Text(const QString& text) {
    return text.toStdString();
}

// Set on the field of a protected value that did not open under this user's key.
constexpr char kUnreadableProperty[] = "hxUnreadableSecret";

// A text value into its field; a protected one that cannot be read shows empty and says so.
void LoadText(const common::SettingsStore& store, QWidget& form, const Binding& binding,
              std::string_view dataFolder) {
    auto& edit = Control<QLineEdit>(form, binding.control);
    const std::string def = common::DefaultText(Def(binding), dataFolder);
    if (!Def(binding).isProtected) {
        edit.setText(QString::fromStdString(store.ReadText(Def(binding), def)));
        return;
    }
    const common::StoredSecret secret = store.ReadSecret(Def(binding), def);
    edit.setText(QString::fromStdString(secret.plain()));
    // Set to false as well when readable, so a field read again successfully loses an earlier
    // flag.
    edit.setProperty(kUnreadableProperty, !secret.readable());
    if (!secret.readable())
        edit.setPlaceholderText(QStringLiteral("復号できません。入力し直してください。"));
}

// A text value from its field. A protected one that could not be read and was left empty is
// not written: its stored text stays for the key it was sealed under.
void AddText(QWidget& form, const Binding& binding, const QString& text,
             common::SettingsChanges& changes) {
    // Only protected values have such a field; the others may come from any control.
    if (Def(binding).isProtected && text.isEmpty() &&
        Control<QLineEdit>(form, binding.control).property(kUnreadableProperty).toBool())
        return;
    // A flagged field that the user filled in again is no longer empty and is written here.
    changes.WriteText(Def(binding), Text(text));
}

}  // namespace

// Loads texts, then the arrow fields, the buffer combo, the booleans, and the mail texts last.
void LoadSectionValues(const common::SettingsStore& store, QWidget& form,
                       std::string_view dataFolder) {
    for (const Binding& binding : kSettingsTexts) {
        if (IsNumberField(binding)) continue;
        LoadText(store, form, binding, dataFolder);
    }
    for (const NumberField& field : kNumberFields) {
        auto& arrows = Control<UpDownArrows>(form, field.arrows);
        // The buddy and range are set before the position, so the position goes to arrows already
        // tied to their edit and limits.
        arrows.SetBuddy(&Control<QLineEdit>(form, field.edit));
        arrows.SetRange(field.minimum, field.maximum);
        const Binding binding{field.edit, field.def};
        // Falls back to the definition's default text parsed as a number.
        arrows.SetPosition(store.ReadInteger(Def(binding), DefaultNumber(binding)));
    }
    auto& buffer = Control<QComboBox>(form, "CboBox_buff");
    const int index = store.ReadInteger(common::behaviour::kBuffIDX, 0);
    // An index outside the list, e.g. 7 for five entries or -1, selects the first entry.
    buffer.setCurrentIndex(index >= 0 && index < buffer.count() ? index : 0);

    auto loadBooleans = [&](const auto& table) {
        for (const Binding& binding : table) {
            // Radio buttons start with none chosen; only a value that is on chooses one.
            if (store.ReadBool(Def(binding), Def(binding).number != 0))
                Control<QAbstractButton>(form, binding.control).setChecked(true);
        }
    };
    // Where a radio pair is exclusive, checking the second unchecks the first, so with both stored
    // on the later one in the table stays chosen; a value stored off leaves its button as the form
    // had it.
    loadBooleans(kSettingsBooleans);
    loadBooleans(kSmtpBooleans);
    for (const Binding& binding : kSmtpTexts)
        LoadText(store, form, binding, dataFolder);
}

// Example: hour "07" becomes "7" and minute "5" becomes "05"; an hour outside 0 to 23 or not a
// number stays as typed.
void NormaliseClockFields(QWidget& form) {
    auto& hour = Control<QLineEdit>(form, "EdtH");
    auto& minute = Control<QLineEdit>(form, "EdtM");
    const auto h = common::ParseDecimalInt32(Text(hour.text()));
    const auto m = common::ParseDecimalInt32(Text(minute.text()));
    // The run compares "h:mm" texts: "07" for an hour would never match.
    if (h && *h >= 0 && *h <= 23) hour.setText(QString::number(*h));
    if (m && *m >= 0 && *m <= 59) {
        minute.setText(QStringLiteral("%1").arg(*m, 2, 10, QLatin1Char('0')));
    } else if (minute.text().size() < 2) {
        minute.setText(QLatin1Char('0') + minute.text());
    }
}

void AddSectionChanges(QWidget& form, common::SettingsChanges& changes) {
    // The combo's index is written as decimal text, e.g. the third entry as "2"; the number fields
    // are written from their edits' text.
    for (const Binding& binding : kSettingsTexts) {
        const QString text =
            binding.def == &common::behaviour::kBuffIDX
                ? QString::number(Control<QComboBox>(form, binding.control).currentIndex())
                : Control<QLineEdit>(form, binding.control).text();
        AddText(form, binding, text, changes);
    }
    auto addBooleans = [&](const auto& table) {
        // Every boolean is written, on or off, unlike loading, where only values that are on touch
        // the controls.
        for (const Binding& binding : table)
            changes.WriteBool(Def(binding),
                              Control<QAbstractButton>(form, binding.control).isChecked());
    };
    addBooleans(kSettingsBooleans);
    addBooleans(kSmtpBooleans);
    for (const Binding& binding : kSmtpTexts)
        AddText(form, binding, Control<QLineEdit>(form, binding.control).text(), changes);
}

}  // namespace hx::tools::option
