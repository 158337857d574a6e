#pragma once

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace hx::test {

// Certificates made for one test program with the openssl tool: a CA, a server certificate it
// signed for localhost and 127.0.0.1, one it signed for another name, and a second CA that
// signed nothing the peer shows.
struct TestCertificates {
    std::string ca, otherCa;
    std::string server, serverKey;
    std::string wrongName, wrongNameKey;
};
// Made on first use; the files live until the program ends.
const TestCertificates& Certificates();

struct SmtpPeerOptions {
    bool starttls = false;
    bool wrongNameCertificate = false;
    std::string mechanisms = "PLAIN LOGIN CRAM-MD5";  // announced with AUTH
    std::string user = "taro", password = "pa55-word";
    std::string refuse{};      // mechanisms that refuse every login
    std::string refuseRcpt{};  // recipients the server refuses
    bool noSizeLimit = false;  // else messages over 32 MiB are refused, as by default
};

// A real mail server (aiosmtpd run by the system's python3) on 127.0.0.1, recording the
// commands it was given and the messages it accepted.
class SmtpPeer {
public:
    explicit SmtpPeer(const SmtpPeerOptions& options = {});
    ~SmtpPeer();
    SmtpPeer(const SmtpPeer&) = delete;
    SmtpPeer& operator=(const SmtpPeer&) = delete;

    int port() const { return port_; }
    // "EHLO", "STARTTLS", "AUTH PLAIN", "MAIL FROM:<a@b>", ... in the order given.
    std::vector<std::string> Verbs() const;
    // The accepted messages as they arrived, first first.
    std::vector<std::string> Messages() const;
    // Where the mail library of the peer put the decoded attachment `index` (from 1) of the
    // message `number` (from 1); no file is there when the message had no such attachment.
    std::string AttachmentPath(int number, int index) const;

private:
    void Start(const SmtpPeerOptions& options);

    TempDir dir_;
    int pid_ = -1;
    int input_ = -1;
    int port_ = 0;
};

// A listener on 127.0.0.1 that accepts connections but never says a word.
class SilentPeer {
public:
    SilentPeer();
    ~SilentPeer();
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace hx::test
