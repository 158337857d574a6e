/*
 * Converts text in a named codeset to UTF-8 through one iconv handle that the decoder keeps for
 * its whole life. A stream can therefore be fed in pieces: a multibyte character split across two
 * Decode calls waits in held_ until the next call completes it. Bytes that iconv rejects become
 * U+FFFD.
 */
#include "platform/StreamDecoder.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>

namespace hx::platform {

std::unique_ptr<StreamDecoder> StreamDecoder::Open(const std::string& codeset) {
    const iconv_t handle = iconv_open("UTF-8", codeset.c_str());
    if (handle == reinterpret_cast<iconv_t>(-1)) return nullptr;
    return std::unique_ptr<StreamDecoder>(new StreamDecoder(handle));
}

StreamDecoder::~StreamDecoder() {
    iconv_close(static_cast<iconv_t>(handle_));
}

std::string StreamDecoder::Decode(std::string_view bytes, bool last) {
    std::string in = std::move(held_);
    held_.clear();
    in.append(bytes);
    std::string out;
    char* from = in.data();
    std::size_t left = in.size();
    char buffer[4096];
    while (left > 0) {
        char* to = buffer;
        std::size_t room = sizeof buffer;
        // iconv moves from, left, to and room forward in place and returns (size_t)-1 with the
        // reason in errno; E2BIG only means the 4096-byte buffer is full, so the loop saves it and
        // goes on.
        const std::size_t done = iconv(static_cast<iconv_t>(handle_), &from, &left, &to, &room);
        out.append(buffer, static_cast<std::size_t>(to - buffer));
        if (done != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) continue;
        if (errno == EINVAL && !last) {  // a character cut at the end: wait for its rest
            held_.assign(from, left);
            break;
        }
        out.append("\xEF\xBF\xBD");  // EILSEQ, or a cut character at the very end
        ++from;
        --left;
    }
    return out;
}

std::string LocaleCodeset() {
    return nl_langinfo(CODESET);
}

}  // namespace hx::platform
