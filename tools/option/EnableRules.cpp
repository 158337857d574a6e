/*
 * Keeps the options dialog's dependent controls enabled or disabled to match the check boxes and
 * radio buttons that govern them. Each Rule pairs a trigger name with a function that rereads the
 * controls by name and enables a set of them, each with its "<name>Label" companion.
 * ApplyEnableRules runs the table once at loading and ConnectEnableRules reruns a trigger's rule
 * on each toggle; only the weekday boxes are decided differently between the two.
 */
#include "tools/option/EnableRules.h"

#include <QAbstractButton>
#include <QFrame>
#include <functional>
#include <initializer_list>

namespace hx::tools::option {

namespace {

// The seven weekday boxes, bound to Monday through Sunday by the option bindings.
constexpr const char* kWeekdays[] = {"CBox26", "CBox27", "CBox28", "CBox29",
                                     "CBox30", "CBox31", "CBox32"};

QWidget* Find(QWidget& form, const char* name) {
    return form.findChild<QWidget*>(QString::fromLatin1(name));
}

// A control that is missing or is not a button counts as off.
bool On(QWidget& form, const char* name) {
    auto* button = qobject_cast<QAbstractButton*>(Find(form, name));
    return button && button->isChecked();
}

// Names with no control, and controls with no "...Label" sibling, are skipped without notice.
void Enable(QWidget& form, std::initializer_list<const char*> names, bool on) {
    for (const char* name : names) {
        if (QWidget* control = Find(form, name)) control->setEnabled(on);
        if (QWidget* label = Find(form, (QByteArray(name) + "Label").constData()))
            label->setEnabled(on);
    }
}

void EnableWeekdays(QWidget& form, bool on) {
    for (const char* name : kWeekdays)
        Enable(form, {name}, on);
}

// A trigger and the rule it applies when it changes; `atLoading` tells the one difference
// between the two, that of the time-of-day box.
struct Rule {
    const char* trigger;
    std::function<void(QWidget&, bool atLoading)> apply;
};

// The simple rules: the controls are enabled while the trigger is on.
Rule Simple(const char* trigger, std::initializer_list<const char*> names) {
    // The names are copied into a vector because the initializer_list's array ends with the call,
    // while the lambda lives on in the static table.
    std::vector<const char*> controls(names);
    return {trigger, [trigger, controls](QWidget& form, bool) {
                const bool on = On(form, trigger);
                for (const char* name : controls)
                    Enable(form, {name}, on);
            }};
}

// Shared by all three mail triggers, so any of them re-evaluates the whole group: the login fields
// need sending and CBox36 on, the log choice sending and CBox37 on.
void MailRule(QWidget& form, bool) {
    const bool mail = On(form, "CBox34");
    Enable(form,
           {"CBox35", "CBox36", "CBox37", "CBox38", "LEdit_smtp_server", "LEdit_smtp_port",
            "RB_all_send", "RB_err_send", "LEdit_from_address", "LEdit_to_address",
            "LEdit_mail_subject"},
           mail);
    Enable(form, {"LEdit_smtp_loginname", "LEdit_smtp_loginpass"}, mail && On(form, "CBox36"));
    Enable(form, {"RB_Alllog", "RB_Errlog"}, mail && On(form, "CBox37"));
}

// Built once on first use; at loading the time-of-day rule runs before the two radio rules, which
// then do nothing.
const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules = {
        {"CheckBox10",
         [](QWidget& form, bool atLoading) {
             const bool on = On(form, "CheckBox10");
             Enable(form,
                    {"EdtH", "EdtM", "UpDown2", "UpDown3", "Label_H", "Label_M", "RButton_day",
                     "RButton_week", "RBTNow2", "RBTProNow2"},
                    on);
             // At loading the radio pair may have neither button chosen, so the weekdays are
             // enabled unless daily is chosen; on a later toggle only a chosen weekly enables
             // them.
             const bool weekdays = atLoading ? !On(form, "RButton_day") : On(form, "RButton_week");
             EnableWeekdays(form, on && weekdays);
         }},
        // At loading the time-of-day box's rule decides the weekdays alone.
        {"RButton_day",
         [](QWidget& form, bool atLoading) {
             // toggled fires for the button turned off as well, so each radio rule acts only for
             // the button that became chosen.
             if (!atLoading && On(form, "RButton_day")) EnableWeekdays(form, false);
         }},
        {"RButton_week",
         [](QWidget& form, bool atLoading) {
             if (!atLoading && On(form, "RButton_week")) EnableWeekdays(form, true);
         }},
        Simple("CheckBox4", {"RBCnow", "RBCproNow"}),
        {"CheckBox2",
         [](QWidget& form, bool) { Enable(form, {"CBox_security"}, !On(form, "CheckBox2")); }},
        {"CheckBox13",
         [](QWidget& form, bool) {
             const bool on = On(form, "CheckBox13");
             Enable(form, {"EdtPatFile", "SpbPatOpen"}, on);
             auto* frame = qobject_cast<QFrame*>(Find(form, "Bevel5"));
             // Only turning the box off changes the frame's shape; turning it on leaves the shape
             // as it is.
             if (!on && frame) frame->setFrameShape(QFrame::NoFrame);
         }},
        Simple("CheckBox8", {"CheckBox23"}),
        Simple("CheckBox7", {"Bevel1", "EdtSoundFile", "SpbOpen", "SpbPlay"}),
        Simple("CheckBox11",
               {"EdtLog", "Edit_log_dir", "ledit_errlog", "Spb_log_dir", "Label6", "Label16"}),
        Simple("CBox21", {"Edit_log_size", "Label12", "CBox39"}),
        Simple("CBox_Tray_BalloonHint", {"CBox_Tray_BalloonHint_Error"}),
        Simple("CBox16", {"CBox23"}),
        Simple("CBox33", {"CboBox_buff"}),
        Simple("Cbox_proxy",
               {"LEdit_address", "LEdit_port", "LEdit_proxy_user", "LEdit_proxy_pass"}),
        Simple("CBox_cryptkey", {"Label_cryptpass", "Medit_crypt_key", "Label_cryptkey",
                                 "Edit_enc_firstkey", "Label15"}),
        {"CBox34", MailRule},
        {"CBox36", MailRule},
        {"CBox37", MailRule},
    };
    return rules;
}

}  // namespace

// Each rule reads the controls' current values, so this gives the right state only after the
// values are loaded.
void ApplyEnableRules(QWidget& form) {
    for (const Rule& rule : Rules())
        rule.apply(form, true);
}

// A trigger that is missing or not a button gets no connection. With the form as context the
// connection ends with the form; the toggled value is ignored and the rule rereads the controls.
void ConnectEnableRules(QWidget& form) {
    for (const Rule& rule : Rules()) {
        auto* trigger = qobject_cast<QAbstractButton*>(Find(form, rule.trigger));
        if (!trigger) continue;
        QObject::connect(trigger, &QAbstractButton::toggled, &form,
                         [&form, apply = rule.apply](bool) { apply(form, false); });
    }
}

}  // namespace hx::tools::option
