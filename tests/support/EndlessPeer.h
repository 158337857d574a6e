#pragma once

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace hx::test {

// What the endless peer's answer is made of.
enum class EndlessAnswer {
    SmtpGreeting,  // "220-" lines from the start
    SmtpEhlo,      // a greeting, then "250-" lines after EHLO
    HttpHeaders,   // a status line, then header lines
    HttpBody,      // a whole header, then a body without a length (none for HEAD)
};

// A peer on 127.0.0.1 (a small server run by the system's python3) whose answer never ends:
// it sends until the client closes the connection, or gives up after a gigabyte.
class EndlessPeer {
public:
    explicit EndlessPeer(EndlessAnswer answer);
    ~EndlessPeer();
    EndlessPeer(const EndlessPeer&) = delete;
    EndlessPeer& operator=(const EndlessPeer&) = delete;

    int port() const { return port_; }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    // Ends the peer once the connections it serves have stopped, and gives how each stopped,
    // in order: "closed" when the client closed it, "gave up" when the client read on.
    std::vector<std::string> Stop();

private:
    TempDir dir_;
    int pid_ = -1;
    int input_ = -1;
    int port_ = 0;
};

}  // namespace hx::test
