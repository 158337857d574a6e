#include "mainwin/mail/NoticeMail.h"

#include <openssl/crypto.h>
#include <openssl/ssl.h>

#include <random>
#include <sstream>

#include "common/settings/DecimalText.h"
#include "common/settings/MailSettings.h"
#include "common/settings/SettingsStore.h"
#include "engine/listtext/ReportTexts.h"
#include "mainwin/mail/NoticeMessage.h"
#include "mainwin/mail/SmtpClient.h"
#include "platform/ErrorText.h"
#include "platform/PieceReader.h"
#include "platform/SystemNames.h"

namespace hx::mainwin::mail {

namespace {

std::string FileName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The log opened for sending, or the reason it cannot be: a log is opened as the programs' own
// files are, never waiting on a FIFO, but it is sent whole however large it is, a piece at a time.
bool OpenLogFile(const std::string& path, std::vector<MailAttachment>& files, std::string& error) {
    Result<platform::PieceReader> file = platform::PieceReader::Open(path);
    if (!file) {
        error = "cannot read " + path + ": " + platform::ErrorText(file.error());
        return false;
    }
    files.push_back({FileName(path), path, std::move(file).value()});
    return true;
}

std::string Boundary() {
    std::random_device random;
    std::ostringstream text;
    text << "=_hx2000_" << std::hex << random() << random();
    return text.str();
}

// The reason the settings cannot make a mail, checked before any connection.
std::string RefusedSettings(const common::mail::MailSettings& s, int port,
                            const std::vector<std::string>& recipients) {
    if (s.smtp_server.empty()) return "no mail server is set";
    // Logging in with an empty password in its place would only teach the server to refuse us.
    if (s.smtp_login && !s.smtp_loginpass.readable())
        return "the mail server's password does not open under this user's key";
    if (port < 1 || port > 65535) return "the port " + std::to_string(port) + " is not a port";
    if (HasControlCharacter(s.smtp_server)) return "the mail server name holds a control character";
    if (HasControlCharacter(s.fromaddress)) return "the sender holds a control character";
    if (MailboxAddress(s.fromaddress).empty()) return "no sender is set";
    if (HasControlCharacter(s.toaddress)) return "a recipient holds a control character";
    if (recipients.empty()) return "no recipient is set";
    return {};
}

}  // namespace

TlsLibrary StartTlsLibrary() {
    if (OPENSSL_init_crypto(0, nullptr) != 1) return TlsLibrary::CryptoMissing;
    if (OPENSSL_init_ssl(0, nullptr) != 1) return TlsLibrary::SslMissing;
    return TlsLibrary::Ready;
}

NoticeMailServices::NoticeMailServices()
    : computerName(platform::ComputerName),
      userName(platform::UserName),
      memory(platform::SystemMemory),
      now([] { return std::time(nullptr); }),
      tlsLibrary(StartTlsLibrary) {}

std::vector<std::string> NoticeBodyLines(const engine::TMailMsg& mail,
                                         const Result<platform::MemoryStatus>& memory) {
    std::vector<std::string> lines{kBanner,  mail.computer, mail.user,   mail.start,
                                   mail.end, mail.updated,  mail.failed, mail.freeSpace};
    if (!mail.difference.empty()) lines.push_back(mail.difference);
    lines.push_back("物理メモリ： " +
                    (memory.ok() ? engine::KilobyteText(memory->totalBytes) : ""));
    lines.push_back("空きメモリ： " +
                    (memory.ok() ? engine::KilobyteText(memory->availableBytes) : ""));
    lines.push_back(kBanner);
    return lines;
}

void SendNoticeMail(const NoticeMailCall& call, const NoticeMailServices& services) {
    const common::mail::MailSettings s = common::mail::ReadMailSettings(*call.store);
    if (s.err_send && call.errorCount <= 0) return;
    if (s.smtp_ssl) {
        switch (services.tlsLibrary()) {
            case TlsLibrary::Ready:
                break;
            case TlsLibrary::CryptoMissing:
                call.warnBox("SMTP over SSL利用時はlibeay32.dllが必要です。");
                return;
            case TlsLibrary::SslMissing:
                call.warnBox("SMTP over SSL利用時はssleay32.dllが必要です。");
                return;
        }
    }

    SmtpOptions options;
    options.host = s.smtp_server;
    options.port = common::ParseDecimalInt32(s.smtp_port).value_or(25);
    options.tls = s.smtp_ssl;
    options.login = s.smtp_login;
    if (s.smtp_login) {
        options.user = s.smtp_loginname;
        options.password = s.smtp_loginpass.plain();
    }
    options.timeouts = services.timeouts;
    const std::string computer = services.computerName();
    // Our name in EHLO must be a domain name; anything else goes as the address literal.
    if (!computer.empty() &&
        computer.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                   "0123456789.-") == std::string::npos) {
        options.clientName = computer;
    }

    NoticeMessage message;
    message.from = s.fromaddress;
    message.to = s.toaddress;
    message.subject = s.subject;
    message.date = services.now();
    const std::vector<std::string> recipients = AddressList(s.toaddress);

    engine::TMailMsg& mail = *call.mail;
    mail.computer = "コンピュータ名：" + computer;
    mail.user = "ログインユーザー名：" + services.userName();
    message.bodyLines = NoticeBodyLines(mail, services.memory());

    // The archive of the logs has no writer here: as without the outside compressor, the mail
    // goes without attachments.
    std::vector<std::string> attachmentPaths;
    if (s.attach_on && !s.attach_comp) {
        if (s.alllog) attachmentPaths.push_back(call.mainLogPath);
        attachmentPaths.push_back(call.errorLogPath);
        std::erase(attachmentPaths, std::string());
    }

    call.addPaneLine(kLoggingInLine);
    call.processPendingMessages();
    std::string failure = RefusedSettings(s, options.port, recipients);
    SmtpClient client(options);
    bool sent = false;
    if (failure.empty() && client.ConnectAndLogin()) {
        call.addPaneLine(kSendingLine);
        call.processPendingMessages();
        // The logs are opened now, so that they hold every line the run wrote, and before the
        // server hears of a message, so that one that cannot be read fails the mail cleanly.
        for (const std::string& path : attachmentPaths) {
            if (!OpenLogFile(path, message.attachments, failure)) break;
        }
        if (failure.empty()) {
            ComposedMessage composed(std::move(message), Boundary());
            sent = client.Send(MailboxAddress(s.fromaddress), recipients, composed);
        }
    }
    if (!sent && failure.empty()) failure = client.error();
    client.Disconnect();
    if (!sent) {
        if (s.smtp_login && !s.smtp_loginpass.readable()) call.addPaneLine(kUnreadablePasswordLine);
        call.addPaneLine(kFailedLine);
        if (call.reportFailure) call.reportFailure(failure);
        return;
    }
    call.addPaneLine(kDoneLine);
}

}  // namespace hx::mainwin::mail
