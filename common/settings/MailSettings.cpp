/*
 * Reads what the notice mail needs. Every read has a fixed fallback of off or blank, not the
 * definition's default. For example, a missing port gives "" rather than "25", and a missing
 * `alllog` gives false rather than true.
 */
#include "common/settings/MailSettings.h"

#include "common/settings/SettingsStore.h"

namespace hx::common::mail {

MailSettings ReadMailSettings(const SettingsStore& store) {
    MailSettings s;
    s.smtp_ssl = store.ReadBool(kSmtpSsl, false);
    s.smtp_login = store.ReadBool(kSmtpLogin, false);
    s.err_send = store.ReadBool(kErrSend, false);
    s.attach_on = store.ReadBool(kAttachOn, false);
    s.attach_comp = store.ReadBool(kAttachComp, false);
    s.alllog = store.ReadBool(kAlllog, false);
    s.fromaddress = store.ReadText(kFromaddress, "");
    s.toaddress = store.ReadText(kToaddress, "");
    s.subject = store.ReadText(kSubject, "");
    s.smtp_server = store.ReadText(kSmtpServer, "");
    s.smtp_port = store.ReadText(kSmtpPort, "");
    s.smtp_loginname = store.ReadText(kSmtpLoginname, "");
    // The password is read through ReadSecret into a StoredSecret, not as plain text.
    s.smtp_loginpass = store.ReadSecret(kSmtpLoginpass, "");
    return s;
}

}  // namespace hx::common::mail
