#pragma once

#include <string>
#include <vector>

#include "mainwin/mail/MessageSource.h"
#include "mainwin/mail/SmtpConnection.h"

namespace hx::mainwin::mail {

struct SmtpOptions {
    std::string host;
    int port = 25;
    bool tls = false;    // STARTTLS is required, with a verified certificate
    bool login = false;  // log in with PLAIN, LOGIN or CRAM-MD5, in that order
    std::string user;
    std::string password;
    std::string clientName;  // our name in EHLO; empty: the local address literal
    SmtpTimeouts timeouts;
};

// The SMTP dialogue of one mail: connect and log in, then send. Every failure ends the
// connection (with QUIT where the server can still read it) and leaves its reason in error().
class SmtpClient {
public:
    explicit SmtpClient(SmtpOptions options);
    ~SmtpClient();
    SmtpClient(const SmtpClient&) = delete;
    SmtpClient& operator=(const SmtpClient&) = delete;

    // Greeting, EHLO, STARTTLS and EHLO again when asked, and the login.
    [[nodiscard]] bool ConnectAndLogin();
    // MAIL FROM, RCPT TO for each recipient, DATA with the message's pieces as they come, then
    // QUIT. A message that fails midway is not ended: the connection is closed without its
    // final dot, so the server delivers nothing of it.
    [[nodiscard]] bool Send(const std::string& from, const std::vector<std::string>& to,
                            MessageSource& message);
    bool connected() const { return connection_.open(); }
    // QUIT when still connected, then close.
    void Disconnect();
    const std::string& error() const { return error_; }

private:
    bool Fail(std::string text);
    bool FailConnection();
    bool Command(const std::string& line, SmtpReply& reply);
    bool Hello();
    bool LogIn();
    bool TryPlain(bool& accepted);
    bool TryLogin(bool& accepted);
    bool TryCramMd5(bool& accepted);

    SmtpOptions options_;
    SmtpConnection connection_;
    std::vector<std::string> extensions_;  // upper-case EHLO lines after the first
    std::string error_;
};

}  // namespace hx::mainwin::mail
