#include "mainwin/mail/NoticeMessage.h"

#include "engine/jconvert/Base64.h"
#include "engine/jconvert/Utf8Input.h"

namespace hx::mainwin::mail {

namespace {

using engine::jconvert::EncodeMimeHeaderFromUtf8;

constexpr std::size_t kBase64LineLength = 76;

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string TextBody(const std::vector<std::string>& lines) {
    std::string body;
    for (const std::string& line : lines)
        body += engine::jconvert::ConvertUtf8ToJapaneseCode(line,
                                                            engine::jconvert::JapaneseCode::kJis) +
                "\r\n";
    return body;
}

std::string Base64Lines(std::string_view bytes) {
    const std::string text = engine::jconvert::Base64Encode(bytes);
    std::string out;
    for (std::size_t at = 0; at < text.size(); at += kBase64LineLength)
        out += text.substr(at, kBase64LineLength) + "\r\n";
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
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

std::string ComposeMessage(const NoticeMessage& message, const std::string& boundary) {
    std::string out;
    out += "From: " + EncodeMimeHeaderFromUtf8(message.from) + "\r\n";
    out += "To: " + EncodeMimeHeaderFromUtf8(message.to) + "\r\n";
    out += "Subject: " + EncodeMimeHeaderFromUtf8(message.subject) + "\r\n";
    out += "Date: " + DateHeaderText(message.date) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    const std::string textHeaders =
        "Content-Type: text/plain; charset=ISO-2022-JP\r\nContent-Transfer-Encoding: 7bit\r\n";
    if (message.attachments.empty()) {
        out += textHeaders + "\r\n" + TextBody(message.bodyLines);
        return out;
    }
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n" + textHeaders + "\r\n" + TextBody(message.bodyLines);
    for (const MailAttachment& file : message.attachments) {
        const std::string name = Quoted(EncodeMimeHeaderFromUtf8(file.name));
        out += "--" + boundary + "\r\n";
        out += "Content-Type: application/octet-stream; name=" + name + "\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename=" + name + "\r\n\r\n";
        out += Base64Lines(file.content);
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

}  // namespace hx::mainwin::mail
