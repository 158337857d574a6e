#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mainwin/mail/MessageSource.h"
#include "platform/PieceReader.h"

namespace hx::mainwin::mail {

// A file sent with the mail: the name it is announced under (UTF-8), and the open file its bytes
// are read from while the mail goes out.
struct MailAttachment {
    std::string name;
    std::string path;  // named when it cannot be read
    platform::PieceReader file;
};

// What the notice mail says; texts are UTF-8 as the settings hold them.
struct NoticeMessage {
    std::string from;
    std::string to;
    std::string subject;
    std::time_t date = 0;
    std::vector<std::string> bodyLines;
    std::vector<MailAttachment> attachments;
};

// The message as it goes to the server: 7-bit CR LF lines. Header texts become encoded words,
// body lines ISO-2022-JP, attachments Base64 parts. `boundary` separates the parts (only used
// with attachments) and must not occur in the body. An attachment is read and encoded a piece
// at a time as the pieces are asked for, so a log of any size costs little memory.
class ComposedMessage final : public MessageSource {
public:
    ComposedMessage(NoticeMessage message, std::string boundary);
    [[nodiscard]] bool Next(std::string& piece, std::string& error) override;

private:
    NoticeMessage message_;
    std::string boundary_;
    bool headGiven_ = false;
    std::size_t attachment_ = 0;  // the one being sent
    bool partStarted_ = false;    // its part header has been given
    bool ended_ = false;          // the closing boundary has been given
};

// "Mon, 14 Dec 2026 22:30:59 +0000": the moment in UTC with English names, in any locale.
std::string DateHeaderText(std::time_t moment);

// The addresses of a comma-separated list, each as MailboxAddress gives it; empty items left out.
std::vector<std::string> AddressList(std::string_view text);
// The address part of "Name <a@b>" (the text between the angle brackets), else the whole text
// without surrounding blanks.
std::string MailboxAddress(std::string_view text);
// A CR, an LF or another control character: such a text could add commands or header lines.
bool HasControlCharacter(std::string_view text);

}  // namespace hx::mainwin::mail
