/*
 * Test peers for the update tools. HttpPeer runs a Python web server that serves files from a temp
 * root and records each request as one JSON line. ProxyPeer runs tinyproxy with basic
 * authentication on a free loopback port. Each peer starts its child process in the constructor
 * and ends it in the destructor. Serve and Remove change the served files; Requests reads the
 * recorded log.
 */
#include "tests/tools/UpdatePeers.h"

#include "tests/support/PortPeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

// Passed to posix_spawn so that the children inherit the test's environment.
extern char** environ;

namespace hx::test {

namespace {

const std::string kScript = std::string(HX_TESTS_DIR) + "/tools/http_peer.py";

// The argv entries point into args, which outlives the call. posix_spawn does not search PATH, so
// args[0] must be a full path. Returns -1 when spawning fails.
pid_t Spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

// True only when a connection to the loopback port is accepted; used to tell when the proxy is
// ready.
bool Listening(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

}  // namespace

// The first header whose name matches case-insensitively. An empty string is returned both for a
// missing header and for an empty one.
std::string HttpRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (QString::fromStdString(key).compare(QString::fromStdString(name),
                                                Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// The first line the server prints must start with "PORT ", which reports the port it listens on.
HttpPeer::HttpPeer() {
    MakeDirs(dir_ / "root/downloads");
    const PortPeer peer = StartPortPeer(
        {"/usr/bin/python3", kScript, "--root", dir_ / "root", "--record", dir_ / "requests"},
        dir_ / "server.log");
    pid_ = peer.pid;
    input_ = peer.input;
    EXPECT_EQ(peer.firstLine.rfind("PORT ", 0), 0u)
        << "the web server did not start: " << peer.firstLine;
    port_ = peer.port;
}

HttpPeer::~HttpPeer() {
    if (input_ >= 0) close(input_);  // the server ends when its input closes
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

void HttpPeer::Serve(const std::string& path, const std::string& content) {
    // The path is expected to start with "/", and is placed under root; missing parent folders are
    // made first.
    MakeDirs(std::filesystem::path(dir_ / ("root" + path)).parent_path().string());
    WriteFile(dir_ / ("root" + path), content);
}

void HttpPeer::Remove(const std::string& path) {
    std::filesystem::remove(dir_ / ("root" + path));
}

std::vector<HttpRequest> HttpPeer::Requests() const {
    std::vector<HttpRequest> requests;
    std::ifstream in(dir_ / "requests");
    for (std::string line; std::getline(in, line);) {
        // A line that is not valid JSON gives an empty object, and so a request with empty fields.
        const QJsonObject object =
            QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        HttpRequest request{
            object["method"].toString().toStdString(), object["path"].toString().toStdString(), {}};
        for (const QJsonValue& pair : object["headers"].toArray()) {
            request.headers.emplace_back(pair.toArray()[0].toString().toStdString(),
                                         pair.toArray()[1].toString().toStdString());
        }
        requests.push_back(request);
    }
    return requests;
}

// Binding to port 0 lets the system pick a free port, which getsockname reads back before the
// socket is closed.
int UnusedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

ProxyPeer::ProxyPeer(const std::string& user, const std::string& password) {
    port_ = UnusedPort();
    const std::string config = dir_ / "tinyproxy.conf";
    // Listens only on loopback and requires the given user and password.
    WriteFile(config, "Port " + std::to_string(port_) +
                          "\nListen 127.0.0.1\nTimeout 30\nMaxClients 8\nLogLevel Error\n"
                          "LogFile \"" +
                          (dir_ / "tinyproxy.log") + "\"\nBasicAuth " + user + " " + password +
                          "\n");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input, output and error go to /dev/null.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // -d keeps tinyproxy in the foreground, so pid_ is the process the destructor signals.
    pid_ = Spawn({"/usr/bin/tinyproxy", "-d", "-c", config}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_GT(pid_, 0) << "cannot start tinyproxy";
    // Wait until it listens, for at most ten seconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls every 20 ms; the loop is skipped when spawning failed.
    while (pid_ > 0 && !Listening(port_)) {
        if (std::chrono::steady_clock::now() > until) {
            ADD_FAILURE() << "tinyproxy does not listen";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

ProxyPeer::~ProxyPeer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

}  // namespace hx::test
