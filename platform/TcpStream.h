#pragma once

#include <signal.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "platform/Result.h"

namespace hx::platform {

// A blocking TCP connection to a server, close-on-exec, closed when it goes. Sending to a peer
// that has gone fails with EPIPE instead of raising SIGPIPE.
class TcpStream {
public:
    TcpStream() = default;
    ~TcpStream() { Close(); }
    TcpStream(TcpStream&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    TcpStream& operator=(TcpStream&& other) noexcept;
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;

    // Tries each address of `host` in turn until one accepts within `connectLimit`; a read or
    // write then waits at most `ioLimit`, a backstop for layers (TLS) that read and write on
    // their own. The error is a text naming what failed: the name, the socket, the connection.
    static Result<TcpStream, std::string> Connect(const std::string& host, int port,
                                                  std::chrono::milliseconds connectLimit,
                                                  std::chrono::milliseconds ioLimit);

    bool open() const { return fd_ >= 0; }
    // For a TLS layer put over the connection.
    int Fd() const { return fd_; }
    // Sends up to `size` bytes; EINTR is given back, to be tried again.
    Result<std::size_t> Send(const char* data, std::size_t size);
    // Up to `size` bytes; 0 when the peer has closed. EINTR is given back, to be tried again.
    Result<std::size_t> Receive(char* buffer, std::size_t size);
    // Whether data can be read before `limit` runs out; EINTR is given back.
    Result<bool> WaitReadable(std::chrono::milliseconds limit);
    // The local end as an address literal ("[127.0.0.1]", "[IPv6:::1]"); "[127.0.0.1]" when
    // it cannot be told.
    std::string LocalAddressLiteral() const;
    void Close();

private:
    explicit TcpStream(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// Whether `host` is an IPv4 or IPv6 address rather than a name.
bool IsAddressLiteral(const std::string& host);

// While one lives, SIGPIPE is held back for this thread, and one that became pending meanwhile
// is taken away again: for a library (TLS) that writes to a socket itself.
class SigpipeBlock {
public:
    SigpipeBlock();
    ~SigpipeBlock();
    SigpipeBlock(const SigpipeBlock&) = delete;
    SigpipeBlock& operator=(const SigpipeBlock&) = delete;

private:
    sigset_t pipe_{}, old_{};
};

}  // namespace hx::platform
