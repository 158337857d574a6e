/*
 * Carries an SMTP session over a platform TcpStream that StartTls can wrap in an OpenSSL session;
 * after that, Write, ReadLine and Close go through ssl_ instead of the raw socket. Bytes read but
 * not yet used wait in input_, so ReadReply can split a multi-line reply out of chunks of any
 * size. ReadReply gives each reply one deadline and one byte budget and passes both to every
 * ReadLine call, which holds a slow or endless reply to those limits. Most failures only set
 * error_ through Fail; a failed handshake also closes the connection.
 */
#include "mainwin/mail/SmtpConnection.h"

#include <openssl/err.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/ErrorText.h"

namespace hx::mainwin::mail {

namespace {

// A greeting or an EHLO list runs to a dozen or two lines; a hundred leave room for the longest
// banners, and a peer that goes on past them is not a mail server.
constexpr std::size_t kMaxReplyLines = 100;
// A hundred lines of the longest reply line the mail standard allows (512 bytes) fit; the whole
// reply, not each line, is held to it, so a reply that never ends costs no more than this.
constexpr std::size_t kMaxReplyBytes = 64 * 1024;

// Counts down from one fixed deadline, so retries after EINTR do not lengthen the wait for a
// reply.
std::chrono::milliseconds TimeLeft(std::chrono::steady_clock::time_point deadline) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                 std::chrono::steady_clock::now());
}

std::string TlsErrorText() {
    // Only the oldest queued error is reported; the rest of the queue is cleared so it cannot
    // creep into the text of a later failure.
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "TLS connection failed";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

}  // namespace

bool SmtpConnection::Fail(std::string text) {
    error_ = std::move(text);
    return false;
}

bool SmtpConnection::Connect(const std::string& host, int port) {
    // Closing first means a reused connection drops any earlier TLS session and any buffered
    // input.
    Close();
    auto stream = platform::TcpStream::Connect(host, port, timeouts_.connect, timeouts_.reply);
    if (!stream) return Fail(stream.error());
    stream_ = std::move(*stream);
    error_.clear();
    return true;
}

bool SmtpConnection::StartTls(SSL_CTX* context, const std::string& host) {
    // Anything the server sent before the handshake would be read as if it came over TLS.
    if (!input_.empty()) return Fail("server sent data before the TLS handshake");
    ssl_ = SSL_new(context);
    if (!ssl_) return Fail(TlsErrorText());
    SSL_set_fd(ssl_, stream_.Fd());
    // SSL_VERIFY_PEER makes the handshake fail on a certificate that does not verify; the host or
    // IP parameters set below add the name check.
    SSL_set_verify(ssl_, SSL_VERIFY_PEER, nullptr);
    // An address literal is sent no SNI and is matched against the certificate's IP addresses; a
    // host name is sent as SNI and matched against the certificate's names.
    if (platform::IsAddressLiteral(host)) {
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), host.c_str());
    } else {
        SSL_set_tlsext_host_name(ssl_, host.c_str());
        SSL_set1_host(ssl_, host.c_str());
    }
    platform::SigpipeBlock quiet;
    if (SSL_connect(ssl_) != 1) {
        // A certificate that fails verification is reported with its reason; any other failure
        // takes its text from the OpenSSL error queue.
        long verify = SSL_get_verify_result(ssl_);
        std::string text = verify != X509_V_OK ? std::string("certificate: ") +
                                                     X509_verify_cert_error_string(verify)
                                               : TlsErrorText();
        ERR_clear_error();
        SSL_free(ssl_);
        ssl_ = nullptr;
        Close();
        return Fail(text);
    }
    return true;
}

bool SmtpConnection::Write(std::string_view bytes) {
    if (!stream_.open()) return Fail("not connected");
    platform::SigpipeBlock quiet;
    while (!bytes.empty()) {
        std::size_t n;
        if (ssl_) {
            // SSL_write takes an int length, so the bytes go out in chunks of at most 1 << 20
            // bytes.
            int chunk = static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20));
            const int sent = SSL_write(ssl_, bytes.data(), chunk);
            if (sent <= 0) return Fail("send: " + TlsErrorText());
            n = static_cast<std::size_t>(sent);
        } else {
            const Result<std::size_t> sent = stream_.Send(bytes.data(), bytes.size());
            // An interrupted send is retried with the same bytes; after a partial send, only the
            // bytes that went out are dropped.
            if (!sent && sent.error() == EINTR) continue;
            if (!sent) return Fail("send: " + platform::ErrorText(sent.error()));
            n = *sent;
        }
        bytes.remove_prefix(n);
    }
    return true;
}

bool SmtpConnection::ReadLine(std::string& line, std::size_t& bytesLeft,
                              std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        std::size_t end = input_.find('\n');
        if (end != std::string::npos) {
            // Example: with bytesLeft 10, a line whose "\n" sits at index 9 takes 10 bytes and
            // passes, leaving 0; a "\n" at index 10 fails.
            if (end >= bytesLeft) return Fail("the server's reply is too long");
            bytesLeft -= end + 1;
            line = input_.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            input_.erase(0, end + 1);
            return true;
        }
        // With no full line yet, a buffer already holding bytesLeft bytes cannot end within the
        // budget, so reading stops instead of growing input_.
        if (input_.size() >= bytesLeft) return Fail("the server's reply is too long");
        if (!stream_.open()) return Fail("not connected");
        // TLS may hold decrypted bytes that the socket no longer shows as readable, so the wait is
        // skipped while SSL_pending reports any.
        if (!ssl_ || SSL_pending(ssl_) == 0) {
            const Result<bool> readable = stream_.WaitReadable(TimeLeft(deadline));
            if (!readable && readable.error() == EINTR) continue;
            if (!readable) return Fail("poll: " + platform::ErrorText(readable.error()));
            if (!*readable) return Fail("no reply from the server in time");
        }
        char buffer[4096];
        std::size_t n;
        if (ssl_) {
            const int got = SSL_read(ssl_, buffer, sizeof buffer);
            if (got <= 0) {
                // A clean TLS close is reported the same way as a zero-byte read on the plain
                // socket.
                if (SSL_get_error(ssl_, got) == SSL_ERROR_ZERO_RETURN) {
                    return Fail("the server closed the connection");
                }
                return Fail("receive: " + TlsErrorText());
            }
            n = static_cast<std::size_t>(got);
        } else {
            const Result<std::size_t> got = stream_.Receive(buffer, sizeof buffer);
            if (!got && got.error() == EINTR) continue;
            if (!got) return Fail("receive: " + platform::ErrorText(got.error()));
            if (*got == 0) return Fail("the server closed the connection");
            n = *got;
        }
        input_.append(buffer, n);
    }
}

bool SmtpConnection::ReadReply(SmtpReply& reply) {
    // The reply is emptied first, so a failure never leaves an earlier reply's lines in it.
    reply = {};
    const auto deadline = std::chrono::steady_clock::now() + timeouts_.reply;
    std::size_t bytesLeft = kMaxReplyBytes;
    for (;;) {
        // The count is checked before each read, so at most 100 lines are accepted.
        if (reply.lines.size() == kMaxReplyLines) return Fail("the server's reply is too long");
        std::string line;
        if (!ReadLine(line, bytesLeft, deadline)) return false;
        // Each line needs three digits, followed by nothing, a space (the last line) or a hyphen
        // (more lines follow). Example: "250-SIZE" continues the reply, and "250 OK" ends it with
        // code 250 and text "OK".
        if (line.size() < 3 || !std::isdigit(static_cast<unsigned char>(line[0])) ||
            !std::isdigit(static_cast<unsigned char>(line[1])) ||
            !std::isdigit(static_cast<unsigned char>(line[2])) ||
            (line.size() > 3 && line[3] != ' ' && line[3] != '-')) {
            return Fail("not a mail server reply");
        }
        const int code = std::stoi(line.substr(0, 3));
        // Every line of one reply must carry the first line's code.
        if (reply.code != 0 && code != reply.code) return Fail("not a mail server reply");
        reply.code = code;
        // The text after the separator is kept; a bare "250" gives an empty line.
        reply.lines.push_back(line.size() > 4 ? line.substr(4) : std::string());
        if (line.size() == 3 || line[3] == ' ') return true;
    }
}

std::string SmtpConnection::LocalAddressLiteral() const {
    return stream_.LocalAddressLiteral();
}

void SmtpConnection::Close() {
    // SSL_shutdown's result is ignored because the socket is closed right after either way.
    if (ssl_) {
        platform::SigpipeBlock quiet;
        SSL_shutdown(ssl_);
        SSL_free(ssl_);
        ssl_ = nullptr;
    }
    stream_.Close();
    // input_ is cleared so that bytes from a closed session never start the next session's reply.
    input_.clear();
}

}  // namespace hx::mainwin::mail
