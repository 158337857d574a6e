/*
 * Runs the Python mail server script as a child process and reads back what it records in the
 * peer's own folder: the verbs it received, each message and its attachments. Certificates for its
 * STARTTLS mode are made once per test program with the openssl tool: two self-signed authorities,
 * and two server certificates signed by the first of them. The child lives as long as its input
 * pipe: closing that pipe ends the server, and the destructor then waits for it. SilentPeer only
 * listens and never answers.
 */
#include "tests/support/SmtpPeer.h"

#include "tests/support/PortPeer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

extern char** environ;

namespace hx::test {

namespace {

const std::string kScript = std::string(HX_TESTS_DIR) + "/support/smtp_peer.py";

// Runs a program given by full path, with no PATH search and its output discarded; true only when
// it exits with status 0.
bool RunTool(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void MakeCa(const std::string& dir, const std::string& name) {
    // A self-signed P-256 key and certificate without a passphrase, valid for two days, marked as
    // an authority that may sign certificates.
    ASSERT_TRUE(RunTool({"/usr/bin/openssl",
                         "req",
                         "-x509",
                         "-newkey",
                         "ec",
                         "-pkeyopt",
                         "ec_paramgen_curve:prime256v1",
                         "-nodes",
                         "-keyout",
                         dir + "/" + name + ".key",
                         "-out",
                         dir + "/" + name + ".pem",
                         "-days",
                         "2",
                         "-subj",
                         "/CN=" + name,
                         "-addext",
                         "basicConstraints=critical,CA:TRUE",
                         "-addext",
                         "keyUsage=critical,keyCertSign,cRLSign"}));
}

void MakeLeaf(const std::string& dir, const std::string& name, const std::string& san) {
    const std::string ext = dir + "/" + name + ".ext";
    // The extension file puts the names a client checks into subjectAltName and limits the
    // certificate to server use.
    WriteFile(ext, "subjectAltName=" + san +
                       "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    ASSERT_TRUE(
        RunTool({"/usr/bin/openssl", "req", "-newkey", "ec", "-pkeyopt",
                 "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", dir + "/" + name + ".key",
                 "-out", dir + "/" + name + ".csr", "-subj", "/CN=" + name}));
    // Signing uses ca.pem and ca.key, so the authority named "ca" has to exist before any leaf is
    // made.
    ASSERT_TRUE(RunTool({"/usr/bin/openssl", "x509", "-req", "-in", dir + "/" + name + ".csr",
                         "-CA", dir + "/ca.pem", "-CAkey", dir + "/ca.key", "-CAcreateserial",
                         "-out", dir + "/" + name + ".pem", "-days", "2", "-extfile", ext}));
}

}  // namespace

const TestCertificates& Certificates() {
    // Both statics live until the program ends, so the files stay for every later test. A second
    // call finds `dir` set and returns the same paths without running openssl again.
    static std::unique_ptr<TempDir> dir;
    static TestCertificates made;
    if (dir) return made;
    dir = std::make_unique<TempDir>();
    const std::string d = dir->path();
    MakeCa(d, "ca");
    MakeCa(d, "other-ca");
    MakeLeaf(d, "server", "DNS:localhost,IP:127.0.0.1");
    MakeLeaf(d, "wrong-name", "DNS:mail.example.org");
    made = {d + "/ca.pem",     d + "/other-ca.pem",   d + "/server.pem",
            d + "/server.key", d + "/wrong-name.pem", d + "/wrong-name.key"};
    return made;
}

SmtpPeer::SmtpPeer(const SmtpPeerOptions& options) {
    Start(options);
}

void SmtpPeer::Start(const SmtpPeerOptions& options) {
    std::vector<std::string> args{
        "/usr/bin/python3", kScript,        "--record",      dir_.path(),       "--mechanisms",
        options.mechanisms, "--user",       options.user,    "--password",      options.password,
        "--refuse",         options.refuse, "--refuse-rcpt", options.refuseRcpt};
    if (options.noSizeLimit) args.push_back("--no-size-limit");
    if (options.starttls) {
        const TestCertificates& c = Certificates();
        args.insert(args.end(),
                    {"--cert", options.wrongNameCertificate ? c.wrongName : c.server, "--key",
                     options.wrongNameCertificate ? c.wrongNameKey : c.serverKey});
    }
    const PortPeer peer = StartPortPeer(args, dir_ / "server.log");
    ASSERT_GT(peer.pid, 0) << "cannot start " << args[0];
    // pid_ and input_ are stored before the port check, so if that assertion fails the destructor
    // still closes the input and reaps the child.
    pid_ = peer.pid;
    input_ = peer.input;
    ASSERT_EQ(peer.firstLine.rfind("PORT ", 0), 0u)
        << "the mail server did not start: " << peer.firstLine;
    port_ = peer.port;
}

SmtpPeer::~SmtpPeer() {
    if (input_ >= 0) close(input_);  // the peer ends when its input closes
    if (pid_ > 0) {
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

std::vector<std::string> SmtpPeer::Verbs() const {
    std::vector<std::string> verbs;
    std::ifstream in(dir_ / "verbs");
    for (std::string line; std::getline(in, line);)
        verbs.push_back(line);
    return verbs;
}

std::vector<std::string> SmtpPeer::Messages() const {
    std::vector<std::string> messages;
    for (int n = 1;; ++n) {
        // Messages are numbered from 1 and read until the first missing number: message-1.eml and
        // message-2.eml with no message-3.eml give two entries.
        const std::string path = dir_ / ("message-" + std::to_string(n) + ".eml");
        struct stat info {};
        if (stat(path.c_str(), &info) != 0) return messages;
        messages.push_back(ReadFile(path));
    }
}

std::string SmtpPeer::AttachmentPath(int number, int index) const {
    // Number 2 and index 1 give "message-2-attachment-1" in the peer's folder.
    return dir_ / ("message-" + std::to_string(number) + "-attachment-" + std::to_string(index));
}

SilentPeer::SilentPeer() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), size), 0);
    // The kernel completes connections into the backlog of 4 although nothing ever accepts them,
    // so a client connects but never gets a greeting.
    EXPECT_EQ(listen(fd_, 4), 0);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
}

SilentPeer::~SilentPeer() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace hx::test
