#pragma once

#include <string>

namespace hx::mainwin::mail {

// The text of a message handed to the server piece by piece (CR LF lines), so that a large one
// is never held whole.
class MessageSource {
public:
    virtual ~MessageSource() = default;
    // The next piece into `piece`; an empty piece ends the message. False when the message
    // cannot be completed, with the reason in `error`.
    [[nodiscard]] virtual bool Next(std::string& piece, std::string& error) = 0;
};

}  // namespace hx::mainwin::mail
