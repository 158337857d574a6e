#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The current user's part of the registry as one document: keys by path, each with its values.
// Key and value names match without regard to (ASCII) case and keep the spelling of their first
// write, as the registry does.
namespace hx::common {

// ASCII case-insensitive equality; names in the store are compared this way.
bool EqualsNoCase(std::string_view a, std::string_view b);

enum class RegType {
    Text,   // REG_SZ
    Dword,  // REG_DWORD
    Other,  // any other type, kept as its raw data text ("hex(2):41,00,...") but not readable
};

struct RegValue {
    std::string name;  // "" is the key's default value
    RegType type = RegType::Text;
    std::string text;  // Text: the text (UTF-8); Other: the data as written after "="
    std::uint32_t dword = 0;

    static RegValue Text(std::string name, std::string text);
    static RegValue Dword(std::string name, std::uint32_t value);
};

struct RegKey {
    std::string path;  // below the hive, components joined by "\"
    std::vector<RegValue> values;

    const RegValue* Find(std::string_view name) const;
};

class RegDocument {
public:
    const std::vector<RegKey>& keys() const { return keys_; }

    const RegKey* FindKey(std::string_view path) const;
    const RegValue* FindValue(std::string_view keyPath, std::string_view name) const;

    // The key, created when missing. A new key takes the spelling of the keys that already
    // hold its leading components, so "SETTINGS" and "Settings\Smtp" never diverge.
    RegKey& CreateKey(std::string_view path);

    // Creates the key when missing; a value already there keeps its name's spelling.
    void SetValue(std::string_view keyPath, RegValue value);

    // Removes the key and every key below it; false when there was none.
    bool DeleteKey(std::string_view path);
    // The same, except the key `kept` and every key below it.
    bool DeleteKeyKeeping(std::string_view path, std::string_view kept);

private:
    RegKey* FindKeyMutable(std::string_view path);
    std::vector<RegKey> keys_;
};

}  // namespace hx::common
