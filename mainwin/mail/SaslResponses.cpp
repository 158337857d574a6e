/*
 * Builds the Base64 client answers for the SMTP PLAIN and CRAM-MD5 logins on top of OpenSSL's
 * block decoder and HMAC, plus a Base64 pair the SMTP client also uses for LOGIN. FromBase64
 * rejects any text that is not a whole number of four-character groups, and CramMd5Response
 * decodes the server's challenge first and gives nothing when that decoding fails.
 */
#include "mainwin/mail/SaslResponses.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "engine/jconvert/Base64.h"

namespace hx::mainwin::mail {

std::string Base64(std::string_view bytes) {
    return engine::jconvert::Base64Encode(bytes);
}

std::optional<std::string> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // The block decoder counts the padding as zero bytes.
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
    // Example: an 8-character text ending in "==" decodes to n = 6 bytes, the two padding
    // characters are counted, and the result is cut to 4 bytes.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

std::string PlainResponse(std::string_view user, std::string_view password) {
    std::string raw;
    raw += '\0';
    raw += user;
    raw += '\0';
    raw += password;
    return Base64(raw);
}

std::optional<std::string> CramMd5Response(std::string_view user, std::string_view password,
                                           std::string_view base64Challenge) {
    auto challenge = FromBase64(base64Challenge);
    if (!challenge) return std::nullopt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_md5(), password.data(), static_cast<int>(password.size()),
              reinterpret_cast<const unsigned char*>(challenge->data()), challenge->size(), digest,
              &size)) {
        return std::nullopt;
    }
    static const char kHex[] = "0123456789abcdef";
    std::string answer(user);
    answer += ' ';
    for (unsigned int i = 0; i < size; ++i) {
        // Each digest byte becomes two hex digits, high nibble first; MD5 gives size 16, so 32
        // digits follow the space.
        answer += kHex[digest[i] >> 4];
        answer += kHex[digest[i] & 15];
    }
    return Base64(answer);
}

}  // namespace hx::mainwin::mail
