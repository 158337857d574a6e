/*
 * Declares the definitions of the notice mail's values and the struct that ReadMailSettings fills.
 * The definitions carry the defaults the options dialog shows. The reader passes off or blank
 * fallbacks instead, so the struct holds only what is actually stored. The login password is the
 * one Protected entry here, and it travels as a StoredSecret.
 */
#pragma once

#include <string>

#include "common/settings/SettingDef.h"
#include "common/settings/StoredSecret.h"

// The notice mail sent after a run.
namespace hx::common {
class SettingsStore;
}

namespace hx::common::mail {

// MailSettings has no field for `send_mail`, `all_send` or `errlog`; of the shown code, only the
// program table lists them.
inline constexpr SettingDef kSendMail = BoolSetting(kSmtpKey, "send_mail", false);
inline constexpr SettingDef kAllSend = BoolSetting(kSmtpKey, "all_send", true);
inline constexpr SettingDef kErrSend = BoolSetting(kSmtpKey, "err_send", false);
inline constexpr SettingDef kAttachOn = BoolSetting(kSmtpKey, "attach_on", false);
inline constexpr SettingDef kAlllog = BoolSetting(kSmtpKey, "alllog", true);
inline constexpr SettingDef kErrlog = BoolSetting(kSmtpKey, "errlog", false);
inline constexpr SettingDef kAttachComp = BoolSetting(kSmtpKey, "attach_comp", false);
inline constexpr SettingDef kFromaddress = TextSetting(kSmtpKey, "fromaddress", "");
inline constexpr SettingDef kToaddress = TextSetting(kSmtpKey, "toaddress", "");
inline constexpr SettingDef kSubject =
    TextSetting(kSmtpKey, "subject", "［Hozonix2000］バックアップ完了通知");
inline constexpr SettingDef kSmtpServer = TextSetting(kSmtpKey, "smtp_server", "");
// The port is kept as text, and its default "25" is text too.
inline constexpr SettingDef kSmtpPort = TextSetting(kSmtpKey, "smtp_port", "25");
inline constexpr SettingDef kSmtpSsl = BoolSetting(kSmtpKey, "smtp_ssl", false);
inline constexpr SettingDef kSmtpLogin = BoolSetting(kSmtpKey, "smtp_login", false);
inline constexpr SettingDef kSmtpLoginname = TextSetting(kSmtpKey, "smtp_loginname", "");
// Protected makes IsProtectedSetting report this value as protected.
inline constexpr SettingDef kSmtpLoginpass =
    TextSetting(kSmtpKey, "smtp_loginpass", "").Protected();

// What the notice mail needs when it is sent. A missing value reads as off or blank here,
// not as the options dialog shows it.
struct MailSettings {
    // These fields start off, matching the fallbacks the reader passes.
    bool smtp_ssl = false, smtp_login = false, err_send = false;
    bool attach_on = false, attach_comp = false, alllog = false;
    std::string fromaddress, toaddress, subject, smtp_server, smtp_port;
    std::string smtp_loginname;
    // The password is held sealed as it was stored.
    StoredSecret smtp_loginpass;
};

MailSettings ReadMailSettings(const SettingsStore& store);

}  // namespace hx::common::mail
