/*
 * Converts between REGEDIT4 text and a RegDocument. ParseRegText requires the header, then handles
 * two kinds of line: key lines choose the key that a KeyFiller fills, and value lines go through
 * TakeValueName and ParseValueData; the first unreadable line stops parsing and its number is
 * returned. FormatRegText walks the keys in order and writes each value quoted, as a dword, as
 * hex(1) bytes, or as the raw data it was read with. Texts that CP932 cannot hold travel as hex(1)
 * UTF-8 bytes in both directions.
 */
#include "common/settings/RegFileFormat.h"

#include <cstdio>
#include <unordered_map>
#include <vector>

#include "platform/Cp932.h"
#include "platform/Utf8.h"

namespace hx::common {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

// A final "\n" adds no empty line, and an empty text gives no lines, which the parser reads as an
// empty store.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A quoted text at the start of `s`, which it consumes; empty when there is no closing quote.
std::optional<std::string> TakeQuoted(std::string_view& s) {
    if (s.empty() || s.front() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            s.remove_prefix(i + 1);
            return out;
        }
        if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"')) ++i;
        out += s[i];
    }
    return std::nullopt;
}

std::optional<std::uint32_t> ParseDwordData(std::string_view hex) {
    // At most eight digits are allowed, so the shifts never overflow 32 bits: "0000000a" gives 10,
    // while "100000000" is rejected.
    if (hex.empty() || hex.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : hex) {
        if (!IsHexDigit(c)) return std::nullopt;
        const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

// "hex:" or "hex(N):" followed by comma-separated byte pairs.
bool IsHexData(std::string_view data) {
    if (!StartsWithNoCase(data, "hex")) return false;
    data.remove_prefix(3);
    if (!data.empty() && data.front() == '(') {
        const std::size_t close = data.find(')');
        if (close == std::string_view::npos || close == 1) return false;
        for (char c : data.substr(1, close - 1)) {
            if (!IsHexDigit(c)) return false;
        }
        data.remove_prefix(close + 1);
    }
    if (data.empty() || data.front() != ':') return false;
    data.remove_prefix(1);
    std::size_t digits = 0;
    // Each byte needs exactly two digits before its comma, and blanks may sit anywhere: "41, 00"
    // passes but "4,1" fails. A trailing comma, or no bytes at all, leaves digits at 0 and passes.
    for (char c : data) {
        if (c == ',' && digits == 2) {
            digits = 0;
        } else if (IsHexDigit(c) && digits < 2) {
            ++digits;
        } else if (!IsBlank(c)) {
            return false;
        }
    }
    return digits == 0 || digits == 2;
}

// The name and "=" of a value line; `line` is left at the data.
std::optional<std::string> TakeValueName(std::string_view& line) {
    std::string name;  // "@" is the default value, whose name is empty
    if (!line.empty() && line.front() == '@') {
        line.remove_prefix(1);
    } else {
        std::optional<std::string> quoted = TakeQuoted(line);
        if (!quoted) return std::nullopt;
        name = std::move(*quoted);
    }
    line = TrimLeft(line);
    // Blanks may surround "=", and those after it are not part of the data.
    if (line.empty() || line.front() != '=') return std::nullopt;
    line = TrimLeft(line.substr(1));
    return name;
}

// The bytes of "hex...:" data, which `IsHexData` has accepted.
std::string HexBytes(std::string_view data) {
    data.remove_prefix(data.find(':') + 1);
    std::string bytes;
    int digits = 0, byte = 0;
    for (char c : data) {
        // Commas and blanks are skipped; IsHexData has already made sure the digits come in pairs.
        if (!IsHexDigit(c)) continue;
        byte = byte << 4 | (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        if (++digits == 2) {
            bytes += static_cast<char>(byte);
            digits = byte = 0;
        }
    }
    return bytes;
}

// The text of REG_SZ data written as bytes ("hex(1):"): UTF-8 as this program writes a text
// that CP932 cannot represent, or CP932 as another writer may have put it; none for bytes that
// are neither, or that hold a line break or a NUL before the terminating one.
std::optional<std::string> TextOfStringBytes(std::string bytes) {
    // Only one terminating NUL is dropped; a second one stays in the text, and IsWritableRegText
    // then rejects it.
    if (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
    std::optional<std::string> text;
    // ASCII also passes as UTF-8, so CP932 is tried only for bytes that are not valid UTF-8.
    if (platform::IsValidUtf8(bytes)) {
        text = std::move(bytes);
    } else {
        text = platform::Cp932ToUtf8(bytes);
    }
    if (!text || !IsWritableRegText(*text)) return std::nullopt;
    return text;
}

// "hex(1):" and the bytes of the text's UTF-8 form with the terminating NUL, wrapped as the
// registry editor wraps long data.
void AppendStringBytes(std::string& out, std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "hex(1):";
    // This is the column where `out` ends on its current line. After "x"=hex(1): (11 characters),
    // 22 bytes fit on the first line (11 + 22 × 3 = 77 > 76), and each continuation line, starting
    // at column 2, holds 25.
    std::size_t column = out.size() - out.rfind('\n') - 1;
    const std::string bytes = std::string(text) + '\0';
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
        column += 2;
        // The last byte gets no comma, so no continuation follows it.
        if (i + 1 == bytes.size()) break;
        out += ',';
        ++column;
        if (column > 76) {
            out += "\\\r\n  ";
            column = 2;
        }
    }
}

std::optional<RegValue> ParseValueData(std::string name, std::string_view data) {
    RegValue value;
    value.name = std::move(name);
    if (!data.empty() && data.front() == '"') {
        std::optional<std::string> text = TakeQuoted(data);
        // Anything after the closing quote, a comment included, makes the line unreadable.
        if (!text || !data.empty()) return std::nullopt;
        value.type = RegType::Text;
        value.text = std::move(*text);
    } else if (StartsWithNoCase(data, "dword:")) {
        const std::optional<std::uint32_t> dword = ParseDwordData(data.substr(6));
        if (!dword) return std::nullopt;
        value.type = RegType::Dword;
        value.dword = *dword;
    } else if (IsHexData(data)) {
        std::optional<std::string> text;
        // Only hex(1) data can become Text. Other hex types, and hex(1) bytes that
        // TextOfStringBytes refuses, stay Other with the data text as read, continuation lines
        // already joined.
        if (StartsWithNoCase(data, "hex(1):")) text = TextOfStringBytes(HexBytes(data));
        value.type = text ? RegType::Text : RegType::Other;
        value.text = text ? *std::move(text) : std::string(data);
    } else {
        return std::nullopt;
    }
    return value;
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        // Only backslash and quote are escaped, which is exactly what TakeQuoted undoes.
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
}

std::string Lowered(std::string_view name) {
    // Only ASCII letters are lowered, as EqualsNoCase compares, so this index and RegDocument
    // agree on which names are the same.
    std::string lowered(name);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

// Values of the key being read, found by name in constant time: a store of thousands of values
// is read on every access.
class KeyFiller {
public:
    // The key's existing values are indexed because CreateKey returns the existing key when a
    // section's path appears again in the file, and later values must merge with them.
    void Enter(RegKey& key) {
        key_ = &key;
        index_.clear();
        for (std::size_t i = 0; i < key.values.size(); ++i)
            index_[Lowered(key.values[i].name)] = i;
    }
    bool active() const { return key_ != nullptr; }
    // A later value of the same name replaces the data and keeps the first spelling.
    void Put(RegValue value) {
        // The new value's index is values.size() before the push, so a name seen for the first
        // time points at the slot it is about to fill.
        const auto [slot, added] = index_.try_emplace(Lowered(value.name), key_->values.size());
        if (added) {
            key_->values.push_back(std::move(value));
        } else {
            value.name = std::move(key_->values[slot->second].name);
            key_->values[slot->second] = std::move(value);
        }
    }

private:
    // This points into the document's key vector and stays valid until the next CreateKey, which
    // ParseRegText calls only right before the next Enter.
    RegKey* key_ = nullptr;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace

RegParse ParseRegText(std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    RegDocument document;
    KeyFiller current;
    bool headerSeen = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // This is built before continuation lines advance i, so an unreadable continued value is
        // reported at its first line.
        const RegParse failed{std::nullopt, static_cast<int>(i) + 1};
        std::string_view line = TrimLeft(TrimRight(lines[i]));
        if (line.empty() || line.front() == ';') continue;
        if (!headerSeen) {
            // The header must match exactly, case included, though blank and comment lines may
            // come before it. A text of only such lines gives an empty store.
            if (line != kRegHeader) return failed;
            headerSeen = true;
            continue;
        }
        if (line.front() == '[') {
            const std::string hivePrefix = "[" + std::string(kRegHive);
            if (line.back() != ']' || !StartsWithNoCase(line, hivePrefix)) return failed;
            // "[HKEY_CURRENT_USER\Settings\]" gives the path "Settings", and "[HKEY_CURRENT_USER]"
            // gives the root key "". "[HKEY_CURRENT_USERX]" fails because "X" does not follow a
            // backslash.
            std::string_view path = line.substr(hivePrefix.size());
            path.remove_suffix(1);
            if (!path.empty() && path.front() != '\\') return failed;
            while (!path.empty() && path.front() == '\\')
                path.remove_prefix(1);
            while (!path.empty() && path.back() == '\\')
                path.remove_suffix(1);
            current.Enter(document.CreateKey(path));
            continue;
        }
        if (!current.active()) return failed;
        std::optional<std::string> name = TakeValueName(line);
        if (!name) return failed;
        std::string data(line);
        // Data of other types may go on over lines ending in "\".
        if (StartsWithNoCase(data, "hex")) {
            // A last line that still ends in "\" keeps the backslash, which IsHexData then
            // rejects.
            while (!data.empty() && data.back() == '\\' && i + 1 < lines.size()) {
                data.pop_back();
                data += TrimLeft(TrimRight(lines[++i]));
            }
        }
        std::optional<RegValue> value = ParseValueData(std::move(*name), data);
        if (!value) return failed;
        current.Put(std::move(*value));
    }
    return RegParse{std::move(document), 0};
}

std::string FormatRegText(const RegDocument& document) {
    std::string out(kRegHeader);
    out += "\r\n\r\n";
    for (const RegKey& key : document.keys()) {
        out += '[';
        out += kRegHive;
        // The root key, whose path is "", is written "[HKEY_CURRENT_USER]", the form the parser
        // reads back.
        if (!key.path.empty()) out += '\\';
        out += key.path;
        out += "]\r\n";
        for (const RegValue& value : key.values) {
            if (value.name.empty()) {
                out += '@';
            } else {
                AppendQuoted(out, value.name);
            }
            out += '=';
            switch (value.type) {
                case RegType::Text:
                    // A text CP932 cannot represent keeps its UTF-8 bytes, readable back as
                    // they were; the other texts stay quoted, as a person can read them.
                    if (IsAscii(value.text) || platform::Utf8ToCp932(value.text)) {
                        AppendQuoted(out, value.text);
                    } else {
                        AppendStringBytes(out, value.text);
                    }
                    break;
                case RegType::Dword: {
                    char hex[16];
                    // The digits are lowercase and always eight, so 10 becomes "dword:0000000a";
                    // its 15 characters and the NUL fit the buffer.
                    std::snprintf(hex, sizeof hex, "dword:%08x", value.dword);
                    out += hex;
                    break;
                }
                case RegType::Other:
                    out += value.text;
                    break;
            }
            out += "\r\n";
        }
        out += "\r\n";
    }
    return out;
}

bool IsWritableRegText(std::string_view text) {
    // The explicit length keeps the NUL in the set, since the literal on its own would stop at it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool IsAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace hx::common
