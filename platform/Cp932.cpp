#include "platform/Cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "platform/Utf8.h"

namespace hx::platform {

namespace {

// One descriptor per direction and thread: iconv descriptors keep state and must not be
// shared between threads, and opening one loads a conversion module, which is slow.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in` and appends the result to `out`; false at the first byte that
    // cannot be converted (invalid or unrepresentable), with what came before it appended.
    bool Convert(std::string_view in, std::string& out) {
        if (!valid()) return false;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char buffer[4096];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t rc = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

Converter& ToCp932() {
    // "CP932", never "SHIFT_JIS": glibc's Shift_JIS maps 0x5C to the yen sign and 0x7E to
    // the overline, which would turn every backslash and tilde of a path into another letter.
    thread_local Converter converter("CP932", "UTF-8");
    return converter;
}

Converter& FromCp932() {
    thread_local Converter converter("UTF-8", "CP932");
    return converter;
}

}  // namespace

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
    // CP932 keeps every ASCII byte as it is (backslash and tilde included), and most log
    // lines are ASCII paths: they need no conversion.
    const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return std::string(utf8);
    std::string cp932;
    cp932.reserve(utf8.size());
    if (!ToCp932().Convert(utf8, cp932)) return std::nullopt;
    // iconv also maps a few characters one way only ("¥" to 0x5C, "‾" to 0x7E, U+301C to the
    // code of U+FF5E): those would come back as another character, so they count as not
    // representable, and the caller keeps the text in UTF-8 instead.
    std::string back;
    back.reserve(utf8.size());
    if (!FromCp932().Convert(cp932, back) || back != utf8) return std::nullopt;
    return cp932;
}

std::string Utf8ToCp932Lossy(std::string_view utf8) {
    if (auto whole = Utf8ToCp932(utf8)) return *std::move(whole);
    std::string cp932;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t length = Utf8SequenceLength(utf8, pos);
        if (length == 0) {
            cp932 += '?';
            ++pos;
            continue;
        }
        if (auto one = Utf8ToCp932(utf8.substr(pos, length))) {
            cp932 += *one;
        } else {
            cp932 += '?';
        }
        pos += length;
    }
    return cp932;
}

std::optional<std::string> Cp932ToUtf8(std::string_view cp932) {
    std::string utf8;
    utf8.reserve(cp932.size() * 3 / 2);
    if (!FromCp932().Convert(cp932, utf8)) return std::nullopt;
    return utf8;
}

}  // namespace hx::platform
