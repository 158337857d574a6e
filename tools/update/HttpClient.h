#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/settings/ProxySettings.h"

namespace hx::tools {

using common::proxy::HttpProxy;

// How a transfer went. A failure carries a text for standard error; `cancelled` when the
// progress callback asked to stop.
struct [[nodiscard]] HttpOutcome {
    bool ok = false;
    bool cancelled = false;
    std::string error;
    std::int64_t contentLength = -1;  // HEAD: the announced length, -1 when none was given

    explicit operator bool() const { return ok; }
};

// Plain HTTP transfers of the update check over libcurl: no redirects, any HTTP error status
// fails, proxies only as configured here (the environment's are ignored), and time limits so a
// dead peer never holds the window: 30 s to connect, 60 s without a byte.
class HttpClient {
public:
    // Called whenever data arrives and at the end of a transfer, with the bytes received and
    // the announced total (0 when unknown); false stops the transfer as cancelled.
    using Progress = std::function<bool(std::int64_t received, std::int64_t total)>;

    static constexpr const char* kAccept = "text/html, */*";
    static constexpr const char* kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";

    explicit HttpClient(std::optional<HttpProxy> proxy = std::nullopt);

    void SetProgress(Progress progress) { progress_ = std::move(progress); }
    const Progress& progress() const { return progress_; }
    // Shorter limits for tests of a stalled peer.
    void SetTimeLimits(long connectSeconds, long stallSeconds);

    HttpOutcome Head(const std::string& url);
    // Writes the body to `fd` from its current position; more than `maxBytes` fails.
    HttpOutcome Get(const std::string& url, int fd, std::int64_t maxBytes);
    // The body in memory, at most `maxBytes`.
    HttpOutcome GetText(const std::string& url, std::string& body, std::int64_t maxBytes);

    // True while a transfer runs: the progress callback lets window events in, and a second
    // transfer must not start inside the first.
    bool Busy() const { return busy_; }

    struct Sink;  // where a body goes

private:
    HttpOutcome Perform(const std::string& url, bool headOnly, Sink* sink, std::int64_t maxBytes);

    std::optional<HttpProxy> proxy_;
    Progress progress_;
    long connectSeconds_ = 30;
    long stallSeconds_ = 60;
    bool busy_ = false;
};

}  // namespace hx::tools
