#pragma once

#include <optional>
#include <string>
#include <string_view>

// The client's answers for the SMTP login mechanisms, each already in Base64 as it goes on the
// wire. They carry the password: only the connection may see them.
namespace hx::mainwin::mail {

// PLAIN: "\0user\0password".
std::string PlainResponse(std::string_view user, std::string_view password);

// CRAM-MD5: "user " + the lower-case hex HMAC-MD5 of the decoded challenge under the
// password; empty when the challenge is not Base64.
std::optional<std::string> CramMd5Response(std::string_view user, std::string_view password,
                                           std::string_view base64Challenge);

// Base64 without line breaks, and back (empty optional for text that is not Base64).
std::string Base64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace hx::mainwin::mail
