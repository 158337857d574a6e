#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace hx::platform {

// Text of a named encoding turned into UTF-8 piece by piece, as it arrives: a character cut at
// the end of one piece is held until the next brings its rest.
class StreamDecoder {
public:
    // Null when the C library knows no such encoding.
    static std::unique_ptr<StreamDecoder> Open(const std::string& codeset);
    ~StreamDecoder();
    StreamDecoder(const StreamDecoder&) = delete;
    StreamDecoder& operator=(const StreamDecoder&) = delete;

    // UTF-8 of what is held followed by `bytes`; bytes not valid in the encoding become U+FFFD.
    // Unless `last`, a character cut at the end is held for the next call.
    std::string Decode(std::string_view bytes, bool last);

private:
    explicit StreamDecoder(void* handle) : handle_(handle) {}
    void* handle_;
    std::string held_;
};

// The encoding of the process locale, as the C library names it ("UTF-8", "EUC-JP", ...).
std::string LocaleCodeset();

}  // namespace hx::platform
