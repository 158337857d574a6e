/*
 * Serves one SMTP-like connection on a background thread. The constructor binds a loopback
 * listener on a port the kernel picks and starts the thread. The thread accepts one client, sends
 * the greeting, and answers each line with the reply for its verb. Only the serving thread writes
 * verbs_; Verbs joins the thread before reading it. The destructor shuts the listener, so a thread
 * still waiting for a client gives up.
 */
#include "tests/support/ScriptedSmtpPeer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace hx::test {

namespace {

bool SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a client that has gone away into an error return, instead of a
        // SIGPIPE that would end the test program.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// One line with its end, or false when the client closed; waits at most ten seconds.
bool ReadLine(int fd, std::string& held, std::string& line) {
    for (;;) {
        const std::size_t end = held.find('\n');
        if (end != std::string::npos) {
            line = held.substr(0, end + 1);
            // Bytes after the line stay in `held` for the next call, so commands the client sends
            // together are each read in turn.
            held.erase(0, end + 1);
            return true;
        }
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0) return false;
        char buffer[4096];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        held.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

ScriptedSmtpPeer::ScriptedSmtpPeer(std::string greeting, std::map<std::string, std::string> replies)
    : greeting_(std::move(greeting)), replies_(std::move(replies)) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed address has port 0, so bind takes a free port, which getsockname then reads back
    // into port_.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), size), 0);
    EXPECT_EQ(listen(listener_, 1), 0);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

ScriptedSmtpPeer::~ScriptedSmtpPeer() {
    shutdown(listener_, SHUT_RDWR);  // an accept still waiting gives up
    if (thread_.joinable()) thread_.join();
    close(listener_);
}

std::vector<std::string> ScriptedSmtpPeer::Verbs() {
    if (thread_.joinable()) thread_.join();
    return verbs_;
}

std::string ScriptedSmtpPeer::Reply(const std::string& verb) const {
    if (const auto found = replies_.find(verb); found != replies_.end()) return found->second;
    if (verb == "DATA") return "354 go on\r\n";
    if (verb == "QUIT") return "221 bye\r\n";
    return "250 ok\r\n";
}

void ScriptedSmtpPeer::Serve() {
    pollfd p{listener_, POLLIN, 0};
    // With no client within thirty seconds, the thread ends with no verbs recorded.
    if (poll(&p, 1, 30000) <= 0) return;
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    std::string held, line;
    bool open = SendAll(fd, greeting_);
    while (open && ReadLine(fd, held, line)) {
        // The verb is the line's first word, cut to four letters and made upper case: "ehlo
        // me\r\n" gives "EHLO", "STARTTLS\r\n" gives "STAR", and ".\r\n" gives ".".
        std::string verb = line.substr(0, std::min(line.find_first_of(" \r\n"), std::size_t{4}));
        std::transform(verb.begin(), verb.end(), verb.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        verbs_.push_back(verb);
        const std::string reply = Reply(verb);
        open = SendAll(fd, reply);
        if (verb == "QUIT") break;
        // Only a reply starting with 354 opens a message body. Its lines are skipped until the
        // line ".\r\n", which is then recorded as "." and answered with the reply for ".".
        if (verb == "DATA" && reply.rfind("354", 0) == 0) {
            while ((open = ReadLine(fd, held, line)) && line != ".\r\n") {
            }
            if (open) {
                verbs_.push_back(".");
                open = SendAll(fd, Reply("."));
            }
        }
    }
    close(fd);
}

}  // namespace hx::test
