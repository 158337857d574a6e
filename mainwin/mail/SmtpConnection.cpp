#include "mainwin/mail/SmtpConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <openssl/err.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <pthread.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/ErrorText.h"

namespace hx::mainwin::mail {

namespace {

// No server line is this long; a peer that sends one is not a mail server.
constexpr std::size_t kMaxLine = 64 * 1024;

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() <= 0 ? 0 : static_cast<int>(std::min<long long>(left.count(), 1 << 30));
}

std::string TlsErrorText() {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "TLS connection failed";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// Writes to a peer that has gone must fail, not end the program with SIGPIPE; the signal is
// held back for this thread and any that became pending is taken away again.
class SigpipeBlock {
public:
    SigpipeBlock() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~SigpipeBlock() {
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGPIPE) && !sigismember(&old_, SIGPIPE)) {
            timespec none{0, 0};
            while (sigtimedwait(&pipe_, nullptr, &none) > 0) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }

private:
    sigset_t pipe_{}, old_{};
};

}  // namespace

bool SmtpConnection::Fail(std::string text) {
    error_ = std::move(text);
    return false;
}

bool SmtpConnection::Connect(const std::string& host, int port) {
    Close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (rc != 0) return Fail("cannot resolve " + host + ": " + ::gai_strerror(rc));
    std::string last = "no address for " + host;
    for (addrinfo* a = found; a; a = a->ai_next) {
        if (ConnectOne(a->ai_addr, a->ai_addrlen, a->ai_family)) {
            ::freeaddrinfo(found);
            error_.clear();
            return true;
        }
        last = error_;
    }
    ::freeaddrinfo(found);
    return Fail(last);
}

bool SmtpConnection::ConnectOne(const void* address, unsigned length, int family) {
    int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return Fail("socket: " + platform::ErrorText(errno));
    int rc = ::connect(fd, static_cast<const sockaddr*>(address), length);
    if (rc != 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int ms = static_cast<int>(timeouts_.connect.count());
        do {
            rc = ::poll(&p, 1, ms);
        } while (rc < 0 && errno == EINTR);
        if (rc == 0) {
            ::close(fd);
            return Fail("connection timed out");
        }
        int soError = 0;
        socklen_t size = sizeof soError;
        if (rc < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &size) != 0) {
            soError = errno;
        }
        if (soError != 0) {
            ::close(fd);
            return Fail("connect: " + platform::ErrorText(soError));
        }
    } else if (rc != 0) {
        int code = errno;
        ::close(fd);
        return Fail("connect: " + platform::ErrorText(code));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // A backstop for the TLS handshake, which reads and writes on its own.
    timeval limit{};
    limit.tv_sec = timeouts_.reply.count() / 1000;
    limit.tv_usec = static_cast<suseconds_t>((timeouts_.reply.count() % 1000) * 1000);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    fd_ = fd;
    return true;
}

bool SmtpConnection::StartTls(SSL_CTX* context, const std::string& host) {
    // Anything the server sent before the handshake would be read as if it came over TLS.
    if (!input_.empty()) return Fail("server sent data before the TLS handshake");
    ssl_ = SSL_new(context);
    if (!ssl_) return Fail(TlsErrorText());
    SSL_set_fd(ssl_, fd_);
    SSL_set_verify(ssl_, SSL_VERIFY_PEER, nullptr);
    in6_addr probe{};
    const bool literal = ::inet_pton(AF_INET, host.c_str(), &probe) == 1 ||
                         ::inet_pton(AF_INET6, host.c_str(), &probe) == 1;
    if (literal) {
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), host.c_str());
    } else {
        SSL_set_tlsext_host_name(ssl_, host.c_str());
        SSL_set1_host(ssl_, host.c_str());
    }
    SigpipeBlock quiet;
    if (SSL_connect(ssl_) != 1) {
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
    if (fd_ < 0) return Fail("not connected");
    SigpipeBlock quiet;
    while (!bytes.empty()) {
        ssize_t n;
        if (ssl_) {
            int chunk = static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20));
            n = SSL_write(ssl_, bytes.data(), chunk);
            if (n <= 0) return Fail("send: " + TlsErrorText());
        } else {
            n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return Fail("send: " + platform::ErrorText(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool SmtpConnection::ReadLine(std::string& line, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        std::size_t end = input_.find('\n');
        if (end != std::string::npos) {
            line = input_.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            input_.erase(0, end + 1);
            return true;
        }
        if (input_.size() > kMaxLine) return Fail("server line too long");
        if (fd_ < 0) return Fail("not connected");
        if (!ssl_ || SSL_pending(ssl_) == 0) {
            pollfd p{fd_, POLLIN, 0};
            int rc = ::poll(&p, 1, MillisecondsLeft(deadline));
            if (rc < 0 && errno == EINTR) continue;
            if (rc == 0) return Fail("no reply from the server in time");
            if (rc < 0) return Fail("poll: " + platform::ErrorText(errno));
        }
        char buffer[4096];
        ssize_t n;
        if (ssl_) {
            n = SSL_read(ssl_, buffer, sizeof buffer);
            if (n <= 0) {
                if (SSL_get_error(ssl_, static_cast<int>(n)) == SSL_ERROR_ZERO_RETURN) {
                    return Fail("the server closed the connection");
                }
                return Fail("receive: " + TlsErrorText());
            }
        } else {
            n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return Fail("receive: " + platform::ErrorText(errno));
            if (n == 0) return Fail("the server closed the connection");
        }
        input_.append(buffer, static_cast<std::size_t>(n));
    }
}

bool SmtpConnection::ReadReply(SmtpReply& reply) {
    reply = {};
    const auto deadline = std::chrono::steady_clock::now() + timeouts_.reply;
    for (;;) {
        std::string line;
        if (!ReadLine(line, deadline)) return false;
        if (line.size() < 3 || !std::isdigit(static_cast<unsigned char>(line[0])) ||
            !std::isdigit(static_cast<unsigned char>(line[1])) ||
            !std::isdigit(static_cast<unsigned char>(line[2])) ||
            (line.size() > 3 && line[3] != ' ' && line[3] != '-')) {
            return Fail("not a mail server reply");
        }
        const int code = std::stoi(line.substr(0, 3));
        if (reply.code != 0 && code != reply.code) return Fail("not a mail server reply");
        reply.code = code;
        reply.lines.push_back(line.size() > 4 ? line.substr(4) : std::string());
        if (line.size() == 3 || line[3] == ' ') return true;
    }
}

std::string SmtpConnection::LocalAddressLiteral() const {
    sockaddr_storage local{};
    socklen_t size = sizeof local;
    char text[INET6_ADDRSTRLEN] = {};
    if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &size) != 0) {
        return "[127.0.0.1]";
    }
    if (local.ss_family == AF_INET6) {
        ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&local)->sin6_addr, text,
                    sizeof text);
        return std::string("[IPv6:") + text + "]";
    }
    ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&local)->sin_addr, text, sizeof text);
    return std::string("[") + text + "]";
}

void SmtpConnection::Close() {
    if (ssl_) {
        SigpipeBlock quiet;
        SSL_shutdown(ssl_);
        SSL_free(ssl_);
        ssl_ = nullptr;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    input_.clear();
}

}  // namespace hx::mainwin::mail
