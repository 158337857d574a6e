/*
 * Runs one SMTP session over an SmtpConnection. ConnectAndLogin reads the greeting and sends EHLO,
 * falling back to HELO; when TLS is asked it upgrades with STARTTLS and repeats EHLO, then logs
 * in. Send carries one message through MAIL FROM, RCPT TO, DATA and the final dot, and ends with
 * QUIT. Every command goes through Command, which writes a CRLF-terminated line and reads the
 * whole reply. Fail records a refusal and still sends QUIT, while FailConnection copies the
 * connection's own error and closes without QUIT. The upper-cased EHLO lines are kept for the
 * STARTTLS and AUTH checks.
 */
#include "mainwin/mail/SmtpClient.h"

#include <openssl/ssl.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "mainwin/mail/SaslResponses.h"
#include "platform/DisplayText.h"

namespace hx::mainwin::mail {

namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The reply as a failure quotes it: the server's bytes may hold anything, and they go to a
// terminal or a mail of cron's.
std::string ReplyText(const SmtpReply& reply) {
    std::string text = std::to_string(reply.code);
    if (!reply.lines.empty()) text += " " + platform::DisplayText(reply.lines.front());
    return text;
}

// The words after "AUTH" (or the older "AUTH=") in the EHLO reply.
std::vector<std::string> AnnouncedMechanisms(const std::vector<std::string>& extensions) {
    std::vector<std::string> words;
    for (const std::string& line : extensions) {
        // rfind with position 0 is a prefix test, and the fifth character must be a space or "=",
        // so a line such as "AUTHX" is skipped. Example: "AUTH PLAIN LOGIN" yields PLAIN and
        // LOGIN.
        if (line.rfind("AUTH", 0) != 0 || line.size() < 5 || (line[4] != ' ' && line[4] != '=')) {
            continue;
        }
        std::istringstream in(line.substr(5));
        for (std::string word; in >> word;)
            words.push_back(word);
    }
    return words;
}

bool Has(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// A piece of the message with each "." that starts a line doubled; `lineStart` carries over
// from one piece to the next.
std::string DotStuffed(const std::string& piece, bool& lineStart) {
    std::string out;
    out.reserve(piece.size() + 64);
    for (char c : piece) {
        // Example: the piece "a\n.b" with lineStart true gives "a\n..b", and lineStart ends false.
        // Only "\n" starts a line, so a lone "\r" does not.
        if (lineStart && c == '.') out += '.';
        out += c;
        lineStart = c == '\n';
    }
    return out;
}

}  // namespace

// connection_ is built from options_.timeouts after options_ has been moved in, which relies on
// options_ being declared before connection_.
SmtpClient::SmtpClient(SmtpOptions options)
    : options_(std::move(options)), connection_(options_.timeouts) {}

SmtpClient::~SmtpClient() {
    Disconnect();
}

bool SmtpClient::Fail(std::string text) {
    error_ = std::move(text);
    Disconnect();
    return false;
}

// No QUIT here: the link has just failed, so a QUIT would only go to a connection that cannot
// carry it.
bool SmtpClient::FailConnection() {
    error_ = connection_.error();
    connection_.Close();
    return false;
}

bool SmtpClient::Command(const std::string& line, SmtpReply& reply) {
    if (!connection_.Write(line + "\r\n") || !connection_.ReadReply(reply)) {
        return FailConnection();
    }
    return true;
}

bool SmtpClient::ConnectAndLogin() {
    error_.clear();
    if (!connection_.Connect(options_.host, options_.port)) return FailConnection();
    SmtpReply reply;
    if (!connection_.ReadReply(reply)) return FailConnection();
    // 220 is the only greeting accepted; any other code is quoted in the error.
    if (reply.code != 220) return Fail("greeting: " + ReplyText(reply));
    if (!Hello()) return false;
    if (options_.tls) {
        if (!Has(extensions_, "STARTTLS")) return Fail("the server does not offer STARTTLS");
        if (!Command("STARTTLS", reply)) return false;
        if (reply.code != 220) return Fail("STARTTLS: " + ReplyText(reply));
        std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_client_method()),
                                                                  &SSL_CTX_free);
        if (!context) return Fail("TLS is not available");
        // TLS 1.2 is the lowest version the handshake will accept.
        SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION);
        // The system's trusted certificates (SSL_CERT_FILE and SSL_CERT_DIR are honoured).
        SSL_CTX_set_default_verify_paths(context.get());
        if (!connection_.StartTls(context.get(), options_.host)) return FailConnection();
        // The extension list must be learnt afresh over TLS. This second EHLO replaces
        // extensions_, and the AUTH mechanisms are then read from it.
        if (!Hello()) return false;
    }
    // Without options_.login the session stops here, connected and ready for Send.
    return !options_.login || LogIn();
}

bool SmtpClient::Hello() {
    const std::string name =
        options_.clientName.empty() ? connection_.LocalAddressLiteral() : options_.clientName;
    SmtpReply reply;
    if (!Command("EHLO " + name, reply)) return false;
    extensions_.clear();
    // The first reply line is the server's greeting text; only the lines after it are extensions.
    if (reply.code == 250) {
        for (std::size_t i = 1; i < reply.lines.size(); ++i)
            extensions_.push_back(Upper(reply.lines[i]));
        return true;
    }
    // An old server without extensions.
    if (!Command("HELO " + name, reply)) return false;
    if (reply.code != 250) return Fail("HELO: " + ReplyText(reply));
    return true;
}

bool SmtpClient::LogIn() {
    const std::vector<std::string> announced = AnnouncedMechanisms(extensions_);
    // PLAIN and LOGIN carry the password as it is: never without TLS.
    const bool secure = connection_.tls();
    // `tried` only decides which failure text is given. A mechanism whose connection fails returns
    // false at once, while one that is merely refused falls through to the next mechanism.
    bool tried = false;
    bool accepted = false;
    if (secure && Has(announced, "PLAIN")) {
        tried = true;
        if (!TryPlain(accepted)) return false;
        if (accepted) return true;
    }
    if (secure && Has(announced, "LOGIN")) {
        tried = true;
        if (!TryLogin(accepted)) return false;
        if (accepted) return true;
    }
    // CRAM-MD5 sends only a digest of the password, so it is tried with or without TLS.
    if (Has(announced, "CRAM-MD5")) {
        tried = true;
        if (!TryCramMd5(accepted)) return false;
        if (accepted) return true;
    }
    return Fail(tried ? "the server refused the login"
                      : "no login method the server offers can be used on this connection");
}

bool SmtpClient::TryPlain(bool& accepted) {
    SmtpReply reply;
    if (!Command("AUTH PLAIN " + PlainResponse(options_.user, options_.password), reply)) {
        return false;
    }
    // A 334 asks for the answer again, so the same Base64 string is sent on a line of its own.
    if (reply.code == 334) {  // the server did not take the answer with the command
        if (!Command(PlainResponse(options_.user, options_.password), reply)) return false;
    }
    accepted = reply.code == 235;
    return true;
}

bool SmtpClient::TryLogin(bool& accepted) {
    SmtpReply reply;
    if (!Command("AUTH LOGIN", reply)) return false;
    // Each 334 prompt is answered in turn, user then password, without looking at the prompt's
    // text. Once a reply is not 334, the remaining steps are skipped.
    if (reply.code == 334 && !Command(Base64(options_.user), reply)) return false;
    if (reply.code == 334 && !Command(Base64(options_.password), reply)) return false;
    // "*" cancels the exchange, so the reply will not be 235 and `accepted` stays false.
    if (reply.code == 334 && !Command("*", reply)) return false;  // a third question: give up
    accepted = reply.code == 235;
    return true;
}

bool SmtpClient::TryCramMd5(bool& accepted) {
    SmtpReply reply;
    if (!Command("AUTH CRAM-MD5", reply)) return false;
    if (reply.code == 334) {
        auto answer = CramMd5Response(options_.user, options_.password,
                                      reply.lines.empty() ? "" : reply.lines.front());
        // When the challenge is not valid Base64, "*" cancels the exchange instead of sending an
        // answer.
        if (!Command(answer ? *answer : "*", reply)) return false;
    }
    accepted = reply.code == 235;
    return true;
}

bool SmtpClient::Send(const std::string& from, const std::vector<std::string>& to,
                      MessageSource& message) {
    SmtpReply reply;
    if (!Command("MAIL FROM:<" + from + ">", reply)) return false;
    if (reply.code != 250) return Fail("MAIL FROM: " + ReplyText(reply));
    for (const std::string& address : to) {
        if (!Command("RCPT TO:<" + address + ">", reply)) return false;
        // A recipient is accepted with either 250 or 251.
        if (reply.code != 250 && reply.code != 251) return Fail("RCPT TO: " + ReplyText(reply));
    }
    if (!Command("DATA", reply)) return false;
    if (reply.code != 354) return Fail("DATA: " + ReplyText(reply));
    bool lineStart = true;
    // Next returning true with an empty piece ends the message; returning false ends the session
    // with its failure text.
    for (std::string piece;;) {
        std::string failure;
        if (!message.Next(piece, failure)) {
            // A QUIT now would be read as a line of the message.
            error_ = std::move(failure);
            connection_.Close();
            return false;
        }
        if (piece.empty()) break;
        if (!connection_.Write(DotStuffed(piece, lineStart))) return FailConnection();
    }
    // The message ends with "." on a line of its own.
    if (!connection_.Write(lineStart ? ".\r\n" : "\r\n.\r\n") || !connection_.ReadReply(reply)) {
        return FailConnection();
    }
    if (reply.code != 250) return Fail("message: " + ReplyText(reply));
    // Success also sends QUIT and closes, so each ConnectAndLogin carries exactly one Send.
    Disconnect();
    return true;
}

void SmtpClient::Disconnect() {
    // A closed connection gets no QUIT, so calling Disconnect after a failure, or twice, does
    // nothing. The reply to QUIT is read but not checked.
    if (!connection_.open()) return;
    SmtpReply reply;
    if (connection_.Write("QUIT\r\n")) (void)connection_.ReadReply(reply);
    connection_.Close();
}

}  // namespace hx::mainwin::mail
