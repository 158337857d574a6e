#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "engine/base/ItemRecords.h"
#include "mainwin/mail/SmtpConnection.h"
#include "platform/Result.h"
#include "platform/SystemMemory.h"

namespace hx::common {
class SettingsStore;
}

namespace hx::mainwin::mail {

inline constexpr const char* kLoggingInLine = "----- メールサーバにログイン中....";
inline constexpr const char* kSendingLine = "----- メール送信中....";
inline constexpr const char* kFailedLine = "----- メール送信に失敗しました。";
inline constexpr const char* kUnreadablePasswordLine =
    "----- メールサーバのパスワードを復号できません。オプション設定で入力し直してください。";
inline constexpr const char* kDoneLine = "----- メール送信が完了しました。";
inline constexpr const char* kBanner =
    "--------------- Hozonix20000 System Message ---------------";

// Which part of the TLS library could not be started: none, the cryptography, the TLS layer.
enum class TlsLibrary { Ready, CryptoMissing, SslMissing };
// Starts OpenSSL's cryptography and then its TLS layer.
TlsLibrary StartTlsLibrary();

// What the mail reads from the machine; tests put fixed answers here.
struct NoticeMailServices {
    std::function<std::string()> computerName;
    std::function<std::string()> userName;
    std::function<Result<platform::MemoryStatus>()> memory;
    std::function<std::time_t()> now;  // the moment of the Date header
    std::function<TlsLibrary()> tlsLibrary;
    SmtpTimeouts timeouts;

    NoticeMailServices();  // the machine's own
};

// What the finished run gives the mail, and where the mail reports.
struct NoticeMailCall {
    const common::SettingsStore* store = nullptr;
    engine::TMailMsg* mail = nullptr;  // its computer and user lines are filled here
    int errorCount = 0;
    std::string mainLogPath, errorLogPath;  // the run's log files
    std::function<void(const std::string&)> addPaneLine;
    std::function<void()> processPendingMessages;
    // Exclamation beep and a plain box with the text.
    std::function<void(const std::string&)> warnBox;
    // Why a sending failed, for whoever starts the program; never holds the password.
    std::function<void(const std::string&)> reportFailure;
};

// The notice mail after a run: report lines, machine, user and memory, optionally the run's
// log files, sent through the SMTP server of section Settings\Smtp. Success and failure show
// only as result pane lines; nothing is retried.
void SendNoticeMail(const NoticeMailCall& call, const NoticeMailServices& services = {});

// The body lines, in their order, before their conversion to ISO-2022-JP.
std::vector<std::string> NoticeBodyLines(const engine::TMailMsg& mail,
                                         const Result<platform::MemoryStatus>& memory);

}  // namespace hx::mainwin::mail
