/*
 * Opens TCP connections by host name and wraps the socket in TcpStream, whose sends and receives
 * block with time limits. Connect resolves the host and tries each address in order through
 * ConnectOne, keeping the first that connects or else the last error text. ConnectOne connects
 * without blocking so that poll can bound the wait, then puts the socket back into blocking mode
 * with receive and send timeouts. SigpipeBlock keeps SIGPIPE blocked on the calling thread for its
 * lifetime.
 */
#include "platform/TcpStream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/ErrorText.h"

namespace hx::platform {

namespace {

using ConnectResult = Result<TcpStream, std::string>;

int Milliseconds(std::chrono::milliseconds limit) {
    // Clamps the limit to the range 0 to 2^30 ms so it fits poll's int; a zero or negative limit
    // polls without waiting.
    return limit.count() <= 0 ? 0 : static_cast<int>(std::min<long long>(limit.count(), 1 << 30));
}

// A connected descriptor, or the text of why `address` would not take one.
Result<int, std::string> ConnectOne(const addrinfo& address, std::chrono::milliseconds connectLimit,
                                    std::chrono::milliseconds ioLimit) {
    const int fd = ::socket(address.ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return "socket: " + ErrorText(errno);
    int rc = ::connect(fd, address.ai_addr, address.ai_addrlen);
    // A non-blocking connect normally reports EINPROGRESS; once the socket is writable the attempt
    // has finished, and SO_ERROR tells whether it succeeded.
    if (rc != 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        const int ms = static_cast<int>(connectLimit.count());
        do {
            rc = ::poll(&p, 1, ms);
        } while (rc < 0 && errno == EINTR);
        if (rc == 0) {
            ::close(fd);
            return std::string("connection timed out");
        }
        int soError = 0;
        socklen_t size = sizeof soError;
        // If poll or getsockopt itself fails, its errno is reported as the connect error.
        if (rc < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &size) != 0) {
            soError = errno;
        }
        if (soError != 0) {
            ::close(fd);
            return "connect: " + ErrorText(soError);
        }
    } else if (rc != 0) {
        const int code = errno;
        ::close(fd);
        return "connect: " + ErrorText(code);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    timeval limit{};
    limit.tv_sec = ioLimit.count() / 1000;
    limit.tv_usec = static_cast<suseconds_t>((ioLimit.count() % 1000) * 1000);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    return fd;
}

}  // namespace

TcpStream& TcpStream::operator=(TcpStream&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

ConnectResult TcpStream::Connect(const std::string& host, int port,
                                 std::chrono::milliseconds connectLimit,
                                 std::chrono::milliseconds ioLimit) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    // getaddrinfo reports failure through its own codes, which gai_strerror turns into text, not
    // through errno.
    if (rc != 0) return "cannot resolve " + host + ": " + ::gai_strerror(rc);
    std::string last = "no address for " + host;
    for (addrinfo* a = found; a; a = a->ai_next) {
        Result<int, std::string> fd = ConnectOne(*a, connectLimit, ioLimit);
        if (fd) {
            ::freeaddrinfo(found);
            return TcpStream(*fd);
        }
        last = fd.error();
    }
    ::freeaddrinfo(found);
    return last;
}

Result<std::size_t> TcpStream::Send(const char* data, std::size_t size) {
    // MSG_NOSIGNAL makes a send on a broken connection fail with EPIPE instead of raising SIGPIPE.
    const ssize_t n = ::send(fd_, data, size, MSG_NOSIGNAL);
    if (n < 0) return Result<std::size_t>::Error(errno);
    return static_cast<std::size_t>(n);
}

Result<std::size_t> TcpStream::Receive(char* buffer, std::size_t size) {
    const ssize_t n = ::recv(fd_, buffer, size, 0);
    if (n < 0) return Result<std::size_t>::Error(errno);
    return static_cast<std::size_t>(n);
}

Result<bool> TcpStream::WaitReadable(std::chrono::milliseconds limit) {
    pollfd p{fd_, POLLIN, 0};
    const int rc = ::poll(&p, 1, Milliseconds(limit));
    if (rc < 0) return Result<bool>::Error(errno);
    return rc > 0;
}

std::string TcpStream::LocalAddressLiteral() const {
    sockaddr_storage local{};
    socklen_t size = sizeof local;
    char text[INET6_ADDRSTRLEN] = {};
    if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &size) != 0) {
        // The result is an address literal in brackets, with IPv6 ones marked "IPv6:"; when there
        // is no socket or getsockname fails, the IPv4 loopback literal is returned.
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

void TcpStream::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool IsAddressLiteral(const std::string& host) {
    // An in6_addr is large enough to hold the parsed form of either family.
    in6_addr probe{};
    return ::inet_pton(AF_INET, host.c_str(), &probe) == 1 ||
           ::inet_pton(AF_INET6, host.c_str(), &probe) == 1;
}

SigpipeBlock::SigpipeBlock() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
}

SigpipeBlock::~SigpipeBlock() {
    sigset_t pending;
    sigpending(&pending);
    // Only a SIGPIPE that arrived while this object blocked it is consumed, and the zero timeout
    // drains it without waiting; one that was already blocked before stays pending for its owner.
    if (sigismember(&pending, SIGPIPE) && !sigismember(&old_, SIGPIPE)) {
        timespec none{0, 0};
        while (sigtimedwait(&pipe_, nullptr, &none) > 0) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

}  // namespace hx::platform
