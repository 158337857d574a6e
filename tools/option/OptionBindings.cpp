#include "tools/option/OptionBindings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <cassert>

#include "common/settings/DecimalText.h"
#include "common/settings/ProgramSettings.h"
#include "common/settings/SettingsChanges.h"
#include "common/settings/SettingsStore.h"
#include "tools/option/UpDownArrows.h"

namespace hx::tools::option {

namespace {

using common::kSettingsKey;
using common::kSmtpKey;

struct Binding {
    const char* control;
    std::string_view key;
    std::string_view name;
};

// In the order they are stored.
constexpr Binding kSettingsTexts[] = {
    {"edtTime", kSettingsKey, "TimeCnt"},
    {"EdtH", kSettingsKey, "RegH"},
    {"EdtM", kSettingsKey, "RegM"},
    {"EdtMask", kSettingsKey, "Mask"},
    {"EdtSoundFile", kSettingsKey, "WavFile"},
    {"EdtLog", kSettingsKey, "LogFile"},
    {"EdtEditer", kSettingsKey, "LogEdit"},
    {"EdtPatFile", kSettingsKey, "PatFile"},
    {"Edt_ini_dir", kSettingsKey, "Inidir"},
    {"Edit_log_dir", kSettingsKey, "logdir"},
    {"Edit_log_size", kSettingsKey, "logsize"},
    {"CboBox_buff", kSettingsKey, "Buff_IDX"},
    {"LEdit_address", kSettingsKey, "proxy_address"},
    {"LEdit_port", kSettingsKey, "proxy_port"},
    {"LEdit_proxy_user", kSettingsKey, "proxy_user"},
    {"LEdit_proxy_pass", kSettingsKey, "proxy_pass"},
    {"Edit_enc_firstkey", kSettingsKey, "enc_firstkey"},
    {"ledit_errlog", kSettingsKey, "ErrLogFile"},
};

// Radio pairs stand first and second, as they are loaded.
constexpr Binding kSettingsBooleans[] = {
    {"RBTnow", kSettingsKey, "RBTnow"},
    {"RBTproNow", kSettingsKey, "RBTproNow"},
    {"CheckBox10", kSettingsKey, "AccTime"},
    {"RButton_day", kSettingsKey, "EDays"},
    {"RButton_week", kSettingsKey, "week"},
    {"CBox26", kSettingsKey, "Mon"},
    {"CBox27", kSettingsKey, "Tue"},
    {"CBox28", kSettingsKey, "Wed"},
    {"CBox29", kSettingsKey, "Thu"},
    {"CBox30", kSettingsKey, "Fri"},
    {"CBox31", kSettingsKey, "Sat"},
    {"CBox32", kSettingsKey, "Sun"},
    {"RBTNow2", kSettingsKey, "RBTnow2"},
    {"RBTProNow2", kSettingsKey, "RBTProNow2"},
    {"CheckBox2", kSettingsKey, "Boot"},
    {"CheckBox3", kSettingsKey, "AutoBackup"},
    {"CheckBox4", kSettingsKey, "BootBackup"},
    {"RBCnow", kSettingsKey, "RBCnow"},
    {"RBCproNow", kSettingsKey, "RBCproNow"},
    {"CBox_security", kSettingsKey, "security"},
    {"CBox20", kSettingsKey, "Bootpatfile"},
    {"CheckBox13", kSettingsKey, "AutoPat"},
    {"CBox_last_pattern", kSettingsKey, "lastpattern"},
    {"CheckBox6", kSettingsKey, "PgEnd"},
    {"CBox24", kSettingsKey, "WinLogoff"},
    {"CheckBox8", kSettingsKey, "WinEnd"},
    {"CheckBox23", kSettingsKey, "HardOff"},
    {"CheckBox7", kSettingsKey, "Sound"},
    {"CheckBox11", kSettingsKey, "logflg"},
    {"CheckBox21", kSettingsKey, "Easylog"},
    {"CBox21", kSettingsKey, "logsizeflg"},
    {"CBox39", kSettingsKey, "logsize_autochg"},
    {"CBox10", kSettingsKey, "BackStyle1"},
    {"CBox11", kSettingsKey, "BackStyle2"},
    {"CBox12", kSettingsKey, "BackStyle3"},
    {"CBox13", kSettingsKey, "BackStyle4"},
    {"CBox14", kSettingsKey, "BackStyle5"},
    {"CheckBox9", kSettingsKey, "Nof"},
    {"CheckBox5", kSettingsKey, "Anim"},
    {"CBox_Tray_BalloonHint", kSettingsKey, "TrayHint"},
    {"CBox_Tray_BalloonHint_Error", kSettingsKey, "TrayHintError"},
    {"CheckBox17", kSettingsKey, "BeforeDelChk"},
    {"CheckBox12", kSettingsKey, "DigChk"},
    {"CheckBox14", kSettingsKey, "Succession"},
    {"CheckBox20", kSettingsKey, "NewPatOpt"},
    {"CBox15", kSettingsKey, "FileSizeH"},
    {"CBox16", kSettingsKey, "BootAnim"},
    {"CBox23", kSettingsKey, "BootAnim_ALPHA"},
    {"CheckBox22", kSettingsKey, "AppMax"},
    {"CBox22", kSettingsKey, "Patsavechk"},
    {"CBox33", kSettingsKey, "Buff_flg"},
    {"Cbox_proxy", kSettingsKey, "Proxy"},
    {"CBox_cryptkey", kSettingsKey, "cryptkey"},
};

constexpr Binding kSmtpBooleans[] = {
    {"CBox34", kSmtpKey, "send_mail"},     {"RB_all_send", kSmtpKey, "all_send"},
    {"RB_err_send", kSmtpKey, "err_send"}, {"CBox37", kSmtpKey, "attach_on"},
    {"RB_Alllog", kSmtpKey, "alllog"},     {"RB_Errlog", kSmtpKey, "errlog"},
    {"CBox38", kSmtpKey, "attach_comp"},   {"CBox35", kSmtpKey, "smtp_ssl"},
    {"CBox36", kSmtpKey, "smtp_login"},
};

constexpr Binding kSmtpTexts[] = {
    {"LEdit_from_address", kSmtpKey, "fromaddress"},
    {"LEdit_to_address", kSmtpKey, "toaddress"},
    {"LEdit_mail_subject", kSmtpKey, "subject"},
    {"LEdit_smtp_server", kSmtpKey, "smtp_server"},
    {"LEdit_smtp_port", kSmtpKey, "smtp_port"},
    {"LEdit_smtp_loginname", kSmtpKey, "smtp_loginname"},
    {"LEdit_smtp_loginpass", kSmtpKey, "smtp_loginpass"},
};

// The number fields shown through their arrows, with the arrows' range.
struct NumberField {
    const char* arrows;
    const char* edit;
    std::string_view name;
    int minimum, maximum;
};
constexpr NumberField kNumberFields[] = {
    {"UpDown1", "edtTime", "TimeCnt", 1, 9999},
    {"UpDown2", "EdtH", "RegH", 0, 23},
    {"UpDown3", "EdtM", "RegM", 0, 59},
};

template <class T>
T& Control(QWidget& form, const char* name) {
    T* control = form.findChild<T*>(QString::fromLatin1(name));
    assert(control);
    return *control;
}

const common::SettingDef& Def(const Binding& binding) {
    const common::SettingDef* def = common::FindSetting(binding.key, binding.name);
    assert(def);
    return *def;
}

// The spelling the dialog writes the value under.
std::string_view WrittenName(const Binding& binding) {
    const common::SettingDef& def = Def(binding);
    return def.writtenAs.empty() ? def.name : def.writtenAs;
}

std::int32_t DefaultNumber(const Binding& binding) {
    return common::ParseDecimalInt32(Def(binding).text).value_or(0);
}

bool IsNumberField(const Binding& binding) {
    for (const NumberField& field : kNumberFields)
        if (binding.name == field.name) return true;
    return binding.name == "Buff_IDX";
}

std::string Text(const QString& text) {
    return text.toStdString();
}

}  // namespace

void LoadSectionValues(const common::SettingsStore& store, QWidget& form,
                       std::string_view dataFolder) {
    for (const Binding& binding : kSettingsTexts) {
        if (IsNumberField(binding)) continue;
        const std::string text = store.ReadText(binding.key, binding.name,
                                                common::DefaultText(Def(binding), dataFolder));
        Control<QLineEdit>(form, binding.control).setText(QString::fromStdString(text));
    }
    for (const NumberField& field : kNumberFields) {
        auto& arrows = Control<UpDownArrows>(form, field.arrows);
        arrows.SetBuddy(&Control<QLineEdit>(form, field.edit));
        arrows.SetRange(field.minimum, field.maximum);
        const Binding binding{field.edit, kSettingsKey, field.name};
        arrows.SetPosition(store.ReadInteger(kSettingsKey, field.name, DefaultNumber(binding)));
    }
    auto& buffer = Control<QComboBox>(form, "CboBox_buff");
    const int index = store.ReadInteger(kSettingsKey, "Buff_IDX", 0);
    buffer.setCurrentIndex(index >= 0 && index < buffer.count() ? index : 0);

    auto loadBooleans = [&](const auto& table) {
        for (const Binding& binding : table) {
            // Radio buttons start with none chosen; only a value that is on chooses one.
            if (store.ReadBool(binding.key, binding.name, Def(binding).number != 0))
                Control<QAbstractButton>(form, binding.control).setChecked(true);
        }
    };
    loadBooleans(kSettingsBooleans);
    loadBooleans(kSmtpBooleans);
    for (const Binding& binding : kSmtpTexts) {
        const std::string text = store.ReadText(binding.key, binding.name,
                                                common::DefaultText(Def(binding), dataFolder));
        Control<QLineEdit>(form, binding.control).setText(QString::fromStdString(text));
    }
}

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
    for (const Binding& binding : kSettingsTexts) {
        const QString text =
            binding.name == "Buff_IDX"
                ? QString::number(Control<QComboBox>(form, binding.control).currentIndex())
                : Control<QLineEdit>(form, binding.control).text();
        changes.WriteText(binding.key, WrittenName(binding), Text(text));
    }
    auto addBooleans = [&](const auto& table) {
        for (const Binding& binding : table)
            changes.WriteBool(binding.key, WrittenName(binding),
                              Control<QAbstractButton>(form, binding.control).isChecked());
    };
    addBooleans(kSettingsBooleans);
    addBooleans(kSmtpBooleans);
    for (const Binding& binding : kSmtpTexts)
        changes.WriteText(binding.key, WrittenName(binding),
                          Text(Control<QLineEdit>(form, binding.control).text()));
}

}  // namespace hx::tools::option
