#pragma once

#include <QString>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace hx::test {

struct HttpRequest {
    std::string method, path;
    std::vector<std::pair<std::string, std::string>> headers;  // in the order sent
    std::string Header(const std::string& name) const;         // "" when not sent
};

// A real web server (http.server of the system's python3) on 127.0.0.1 over a folder the test
// fills, recording every request it was sent.
class HttpPeer {
public:
    HttpPeer();
    ~HttpPeer();
    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;

    int port() const { return port_; }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    // Puts a file at `path` (below the served root, "/downloads/x").
    void Serve(const std::string& path, const std::string& content);
    void Remove(const std::string& path);
    std::vector<HttpRequest> Requests() const;

private:
    TempDir dir_;
    int pid_ = -1;
    int input_ = -1;
    int port_ = 0;
};

// tinyproxy on 127.0.0.1 with basic authentication for `user` and `password`.
class ProxyPeer {
public:
    ProxyPeer(const std::string& user, const std::string& password);
    ~ProxyPeer();
    ProxyPeer(const ProxyPeer&) = delete;
    ProxyPeer& operator=(const ProxyPeer&) = delete;

    int port() const { return port_; }

private:
    TempDir dir_;
    int pid_ = -1;
    int port_ = 0;
};

// A port on 127.0.0.1 that nothing listens on (it was free a moment ago).
int UnusedPort();

}  // namespace hx::test
