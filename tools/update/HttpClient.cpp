/*
 * Runs one HTTP request at a time through libcurl's easy interface: a HEAD, a GET into a file
 * descriptor, or a GET into a string. Perform builds and frees a fresh handle for each call. It
 * limits the transfer to plain http without redirects, applies the proxy and time limits, and
 * feeds the body through WriteBody into a Sink that caps its size. The progress callback lets the
 * caller cancel. Every failure becomes a text in HttpOutcome, with size overruns and write errors
 * told apart from libcurl's own errors.
 */
#include "tools/update/HttpClient.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>

#include "platform/OpenFile.h"

namespace hx::tools {

namespace {

void InitCurlOnce() {
    // A function-local static is initialised once per process, so curl_global_init runs only for
    // the first client constructed.
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

// These deleters let unique_ptr free the handle and the header list on every return path of
// Perform.
struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

// Where the body goes and how much of it came; a write error or an overlong body is kept so
// the outcome can say which it was.
struct HttpClient::Sink {
    // Get sets fd and GetText sets text; a null text sends the body to fd.
    int fd = -1;
    std::string* text = nullptr;
    std::int64_t maxBytes = 0;
    std::int64_t written = 0;
    bool tooLarge = false;
    int writeErrno = 0;
};

namespace {

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<HttpClient::Sink*>(user);
    const size_t length = size * count;
    // The check comes before any write, so no chunk that crosses the limit is stored even in part.
    // For example, with maxBytes 1000, 900 bytes written and a 200-byte chunk, the sink is flagged
    // and returning 0 makes libcurl stop the transfer.
    if (sink->written + static_cast<std::int64_t>(length) > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;
    }
    if (sink->text) {
        sink->text->append(data, length);
    } else {
        // The errno is kept for the outcome's message; returning 0 stops the transfer.
        if (Status written = platform::WriteAllFd(sink->fd, {data, length}); !written) {
            sink->writeErrno = written.error();
            return 0;
        }
    }
    // Bytes count only once they are stored, which keeps the limit check exact.
    sink->written += static_cast<std::int64_t>(length);
    return length;
}

struct ProgressState {
    const HttpClient::Progress* progress = nullptr;
    bool cancelled = false;
};

int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* state = static_cast<ProgressState*>(user);
    // An unset or empty callback never cancels. A nonzero return makes libcurl abort the transfer.
    if (state->progress && *state->progress && !(*state->progress)(dlnow, dltotal)) {
        state->cancelled = true;
        return 1;
    }
    return 0;
}

}  // namespace

HttpClient::HttpClient(std::optional<HttpProxy> proxy) : proxy_(std::move(proxy)) {
    // The global libcurl setup happens here rather than per request, so every handle that Perform
    // creates finds it done.
    InitCurlOnce();
}

void HttpClient::SetTimeLimits(long connectSeconds, long stallSeconds) {
    connectSeconds_ = connectSeconds;
    stallSeconds_ = stallSeconds;
}

HttpOutcome HttpClient::Head(const std::string& url) {
    // A HEAD request has no sink and no size limit; NOBODY keeps any body from being read.
    return Perform(url, true, nullptr, 0);
}

HttpOutcome HttpClient::Get(const std::string& url, int fd, std::int64_t maxBytes) {
    Sink sink;
    sink.fd = fd;
    sink.maxBytes = maxBytes;
    return Perform(url, false, &sink, maxBytes);
}

HttpOutcome HttpClient::GetText(const std::string& url, std::string& body, std::int64_t maxBytes) {
    // The string is cleared first, so after a failure it holds only what arrived in this call.
    body.clear();
    Sink sink;
    sink.text = &body;
    sink.maxBytes = maxBytes;
    return Perform(url, false, &sink, maxBytes);
}

HttpOutcome HttpClient::Perform(const std::string& url, bool headOnly, Sink* sink,
                                std::int64_t maxBytes) {
    HttpOutcome outcome;
    // busy_ is set only while curl_easy_perform runs, so this refuses a call made from inside the
    // running transfer's progress callback.
    if (busy_) {
        outcome.error = "a transfer is already running";
        return outcome;
    }
    // An unreadable proxy password stops the call before any connection is tried.
    if (proxy_ && proxy_->passwordUnreadable) {
        outcome.error = "the proxy password does not open under this user's key";
        return outcome;
    }
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        outcome.error = "libcurl could not start a transfer";
        return outcome;
    }
    CURL* c = curl.get();
    std::unique_ptr<curl_slist, HeaderListDeleter> headers(
        curl_slist_append(nullptr, (std::string("Accept: ") + kAccept).c_str()));
    ProgressState progress{&progress_};
    // libcurl writes its message here on failure; zeroing it makes an empty first byte mean that
    // no message was written.
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    // Only the http scheme is allowed, and a redirect answer is returned as it is, never followed.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // A status of 400 or above fails the transfer, so an error page never reaches the sink as a
    // body.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, connectSeconds_);
    // A transfer that moves less than one byte per second for stallSeconds_ is aborted.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, stallSeconds_);
    if (proxy_) {
        curl_easy_setopt(c, CURLOPT_PROXY, proxy_->host.c_str());
        curl_easy_setopt(c, CURLOPT_PROXYPORT, static_cast<long>(proxy_->port));
        curl_easy_setopt(c, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
        // The environment's no_proxy list must not bypass the proxy the user set.
        curl_easy_setopt(c, CURLOPT_NOPROXY, "");
        if (!proxy_->user.empty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxy_->user.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxy_->password.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
        }
    } else {
        // An empty proxy also switches off http_proxy and friends from the environment.
        curl_easy_setopt(c, CURLOPT_PROXY, "");
    }
    // libcurl calls the transfer-info callback only with progress switched on, so this is needed
    // for cancelling.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progress);
    if (headOnly) {
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else {
        // With this limit, libcurl can refuse an answer whose announced length is already too
        // large; the sink's own check covers answers without a length.
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, sink);
    }

    busy_ = true;
    const CURLcode code = curl_easy_perform(c);
    busy_ = false;
    if (code == CURLE_OK) {
        // A length the server did not announce reads as -1. For a HEAD request, this is the
        // announced size of the resource.
        curl_off_t length = -1;
        if (curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
            outcome.contentLength = length;
        outcome.ok = true;
        return outcome;
    }
    // A cancel makes libcurl fail the transfer, so the flag is read only on this path.
    outcome.cancelled = progress.cancelled;
    // A sink refusal also ends as a write error in libcurl, so the sink's own causes are checked
    // before libcurl's text.
    if (sink && (sink->tooLarge || code == CURLE_FILESIZE_EXCEEDED)) {
        outcome.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
    } else if (sink && sink->writeErrno != 0) {
        outcome.error =
            std::string("cannot write the download: ") + std::strerror(sink->writeErrno);
    } else {
        // libcurl's buffer, when filled, usually gives more detail than the generic text for the
        // code.
        outcome.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    return outcome;
}

}  // namespace hx::tools
