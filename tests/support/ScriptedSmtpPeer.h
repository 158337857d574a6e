#pragma once

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace hx::test {

// A mail server on 127.0.0.1 that answers with the bytes a test gives it, whatever they are: a
// greeting, then for each command the reply scripted for its verb ("EHLO", "HELO", "MAIL",
// "RCPT", "DATA", "QUIT", and "." for the end of a message), each a whole reply with its line
// ends. Verbs without a script get a plain positive reply. It serves one connection, until the
// client quits or closes it.
class ScriptedSmtpPeer {
public:
    ScriptedSmtpPeer(std::string greeting, std::map<std::string, std::string> replies);
    ~ScriptedSmtpPeer();
    ScriptedSmtpPeer(const ScriptedSmtpPeer&) = delete;
    ScriptedSmtpPeer& operator=(const ScriptedSmtpPeer&) = delete;

    int port() const { return port_; }
    // The verbs it was given, in order, once the connection has ended.
    std::vector<std::string> Verbs();

private:
    void Serve();
    std::string Reply(const std::string& verb) const;

    std::string greeting_;
    std::map<std::string, std::string> replies_;
    int listener_ = -1;
    int port_ = 0;
    std::vector<std::string> verbs_;
    std::thread thread_;
};

}  // namespace hx::test
