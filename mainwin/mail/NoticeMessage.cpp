/*
 * Builds the notice mail as the server receives it and hands it out in pieces, along with the
 * address and header helpers the sender uses. ComposedMessage::Next steps through headGiven_,
 * attachment_, partStarted_ and ended_. The first call yields every header plus the ISO-2022-JP
 * text part. Each attachment then yields its part header, followed by Base64 pieces read from its
 * open file. The closing boundary comes last. Later calls return true with an empty piece, which
 * ends the message; a read failure stops it with the path and reason in the error.
 */
#include "mainwin/mail/NoticeMessage.h"

#include <cerrno>

#include "engine/jconvert/Base64.h"
#include "engine/jconvert/Utf8Input.h"
#include "platform/ErrorText.h"

namespace hx::mainwin::mail {

namespace {

using engine::jconvert::EncodeMimeHeaderFromUtf8;

// The usual MIME Base64 line length; 57 input bytes encode to exactly 76 characters.
constexpr std::size_t kBase64LineLength = 76;
// Whole Base64 lines of an attachment read at once: 57 bytes make one line of 76 characters.
constexpr std::size_t kPieceBytes = 57 * 1024;

// A text of blanks only gives an empty string: "  a@b\t" gives "a@b", "   " gives "".
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Each line is converted on its own and closed with CR LF; no lines give an empty body.
std::string TextBody(const std::vector<std::string>& lines) {
    std::string body;
    for (const std::string& line : lines)
        body += engine::jconvert::ConvertUtf8ToJapaneseCode(line,
                                                            engine::jconvert::JapaneseCode::kJis) +
                "\r\n";
    return body;
}

// Full pieces are a multiple of 57 bytes, so they encode without padding into whole 76-character
// lines: 58368 bytes give 1024 lines. Only the last piece can end short or padded, so the pieces
// join into one valid Base64 stream.
std::string Base64Lines(std::string_view bytes) {
    const std::string text = engine::jconvert::Base64Encode(bytes);
    std::string out;
    out.reserve(text.size() + text.size() / kBase64LineLength * 2 + 2);
    for (std::size_t at = 0; at < text.size(); at += kBase64LineLength) {
        out.append(text, at, kBase64LineLength);
        out += "\r\n";
    }
    return out;
}

// A parameter value in quotes, its quotes and backslashes escaped.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string DateHeaderText(std::time_t moment) {
    // English names come from these tables rather than from strftime, whose day and month names
    // follow the locale.
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    gmtime_r(&moment, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %d %s %04d %02d:%02d:%02d +0000", kDays[utc.tm_wday],
                  utc.tm_mday, kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                  utc.tm_sec);
    return text;
}

std::string MailboxAddress(std::string_view text) {
    // The last pair of angle brackets counts. "a> <b" has '<' after '>', so its whole trimmed text
    // is returned.
    const auto open = text.rfind('<');
    const auto close = text.rfind('>');
    if (open != std::string_view::npos && close != std::string_view::npos && open < close) {
        return Trimmed(text.substr(open + 1, close - open - 1));
    }
    return Trimmed(text);
}

std::vector<std::string> AddressList(std::string_view text) {
    std::vector<std::string> addresses;
    std::size_t at = 0;
    // The <= also visits the item after a trailing comma, and an empty text gives one empty item
    // that is dropped. "a@b, ,c@d" gives two addresses.
    while (at <= text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string_view::npos) end = text.size();
        std::string address = MailboxAddress(text.substr(at, end - at));
        if (!address.empty()) addresses.push_back(std::move(address));
        at = end + 1;
    }
    return addresses;
}

bool HasControlCharacter(std::string_view text) {
    // As unsigned bytes, UTF-8 bytes from 0x80 up do not count; DEL (0x7F) does.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

ComposedMessage::ComposedMessage(NoticeMessage message, std::string boundary)
    : message_(std::move(message)), boundary_(std::move(boundary)) {}

bool ComposedMessage::Next(std::string& piece, std::string& error) {
    // Cleared first, so a call with nothing left returns an empty piece, the end signal.
    piece.clear();
    const std::string textHeaders =
        "Content-Type: text/plain; charset=ISO-2022-JP\r\nContent-Transfer-Encoding: 7bit\r\n";
    if (!headGiven_) {
        headGiven_ = true;
        piece += "From: " + EncodeMimeHeaderFromUtf8(message_.from) + "\r\n";
        piece += "To: " + EncodeMimeHeaderFromUtf8(message_.to) + "\r\n";
        piece += "Subject: " + EncodeMimeHeaderFromUtf8(message_.subject) + "\r\n";
        piece += "Date: " + DateHeaderText(message_.date) + "\r\n";
        piece += "MIME-Version: 1.0\r\n";
        if (message_.attachments.empty()) {
            piece += textHeaders + "\r\n" + TextBody(message_.bodyLines);
            // A single-part message has no closing boundary; ended_ makes the next call return the
            // empty piece.
            ended_ = true;
            return true;
        }
        piece += "Content-Type: multipart/mixed; boundary=\"" + boundary_ + "\"\r\n\r\n";
        piece += "--" + boundary_ + "\r\n" + textHeaders + "\r\n" + TextBody(message_.bodyLines);
        return true;
    }
    while (attachment_ < message_.attachments.size()) {
        MailAttachment& file = message_.attachments[attachment_];
        if (!partStarted_) {
            partStarted_ = true;
            // The same encoded and quoted name serves both the Content-Type name and the
            // Content-Disposition filename.
            const std::string name = Quoted(EncodeMimeHeaderFromUtf8(file.name));
            piece += "--" + boundary_ + "\r\n";
            piece += "Content-Type: application/octet-stream; name=" + name + "\r\n";
            piece += "Content-Transfer-Encoding: base64\r\n";
            piece += "Content-Disposition: attachment; filename=" + name + "\r\n\r\n";
            return true;
        }
        const Result<std::string> bytes = file.file.Read(kPieceBytes);
        if (!bytes) {
            error = "cannot read " + file.path + ": " +
                    (bytes.error() == ENODATA ? "it was cut short while it was sent"
                                              : platform::ErrorText(bytes.error()));
            return false;
        }
        // An empty read ends this file. The loop moves on to the next part within the same call,
        // so no empty piece, which would end the message, is returned mid-mail.
        if (!bytes->empty()) {
            piece = Base64Lines(*bytes);
            return true;
        }
        ++attachment_;
        partStarted_ = false;
    }
    // Guards the closing boundary so it is given once; calls after it return empty pieces.
    if (!ended_) {
        ended_ = true;
        piece = "--" + boundary_ + "--\r\n";
    }
    return true;
}

}  // namespace hx::mainwin::mail
