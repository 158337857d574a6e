#pragma once

#include <openssl/ssl.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TcpStream.h"

namespace hx::mainwin::mail {

// How long the mail waits for the server, so that a dead server cannot hold a scheduled run
// and its end actions.
struct SmtpTimeouts {
    std::chrono::milliseconds connect{30000};
    std::chrono::milliseconds reply{60000};
};

// One server reply: its three-digit code and the text of each of its lines.
struct SmtpReply {
    int code = 0;
    std::vector<std::string> lines;
    bool positive() const { return code >= 200 && code < 400; }
};

// A TCP connection to a mail server that may be switched to TLS, read line by line with a
// time limit and a size limit for each reply. Failures leave a text in error() that never holds
// what was sent.
class SmtpConnection {
public:
    explicit SmtpConnection(SmtpTimeouts timeouts) : timeouts_(timeouts) {}
    ~SmtpConnection() { Close(); }
    SmtpConnection(const SmtpConnection&) = delete;
    SmtpConnection& operator=(const SmtpConnection&) = delete;

    // Tries each address of `host` in turn until one accepts.
    [[nodiscard]] bool Connect(const std::string& host, int port);
    // The TLS handshake on the open connection; the server's certificate must chain to a
    // trusted one and name `host` (an address literal must be among its IP addresses).
    [[nodiscard]] bool StartTls(SSL_CTX* context, const std::string& host);
    [[nodiscard]] bool Write(std::string_view bytes);
    [[nodiscard]] bool ReadReply(SmtpReply& reply);

    bool open() const { return stream_.open(); }
    bool tls() const { return ssl_ != nullptr; }
    // The local end as an address literal ("[127.0.0.1]", "[IPv6:::1]").
    std::string LocalAddressLiteral() const;
    const std::string& error() const { return error_; }
    void Close();

private:
    bool Fail(std::string text);
    // One line, which with its end must fit in `bytesLeft` of the reply; takes it from there.
    bool ReadLine(std::string& line, std::size_t& bytesLeft,
                  std::chrono::steady_clock::time_point deadline);

    SmtpTimeouts timeouts_;
    platform::TcpStream stream_;
    SSL* ssl_ = nullptr;
    std::string input_;
    std::string error_;
};

}  // namespace hx::mainwin::mail
