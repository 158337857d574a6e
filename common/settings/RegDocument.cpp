/*
 * Keeps the registry document as a flat vector of keys, each with its values, found by linear scan
 * with ASCII case-insensitive comparison. CreateKey and SetValue are the only writers, and both
 * reuse an existing entry's spelling, so writes that differ only in case never make a second key
 * or value. Deleting works on path prefixes at component boundaries, so a key goes together with
 * everything below it.
 */
#include "common/settings/RegDocument.h"

#include <algorithm>
#include <utility>

namespace hx::common {

namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when `path` is `ancestor` itself or lies below it.
bool IsSameOrBelow(std::string_view path, std::string_view ancestor) {
    if (path.size() < ancestor.size()) return false;
    if (!EqualsNoCase(path.substr(0, ancestor.size()), ancestor)) return false;
    // The prefix must end on a component boundary: "Settings\Smtp" is below "Settings", but
    // "SettingsX" is not.
    return path.size() == ancestor.size() || path[ancestor.size()] == '\\';
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

RegValue RegValue::Text(std::string name, std::string text) {
    RegValue value;
    value.name = std::move(name);
    value.type = RegType::Text;
    value.text = std::move(text);
    return value;
}

RegValue RegValue::Dword(std::string name, std::uint32_t dword) {
    RegValue value;
    value.name = std::move(name);
    value.type = RegType::Dword;
    value.dword = dword;
    return value;
}

const RegValue* RegKey::Find(std::string_view name) const {
    for (const RegValue& value : values) {
        if (EqualsNoCase(value.name, name)) return &value;
    }
    return nullptr;
}

const RegKey* RegDocument::FindKey(std::string_view path) const {
    for (const RegKey& key : keys_) {
        if (EqualsNoCase(key.path, path)) return &key;
    }
    return nullptr;
}

RegKey* RegDocument::FindKeyMutable(std::string_view path) {
    // The const lookup serves both overloads; the object is non-const here, so writing through the
    // result is allowed.
    return const_cast<RegKey*>(std::as_const(*this).FindKey(path));
}

const RegValue* RegDocument::FindValue(std::string_view keyPath, std::string_view name) const {
    const RegKey* key = FindKey(keyPath);
    return key ? key->Find(name) : nullptr;
}

RegKey& RegDocument::CreateKey(std::string_view path) {
    if (RegKey* key = FindKeyMutable(path)) return *key;
    std::string spelled(path);
    // Adopt the spelling of the deepest existing ancestor (or any key below one).
    for (std::size_t end = spelled.size(); end != std::string::npos && end > 0;
         end = spelled.rfind('\\', end - 1)) {
        const std::string_view prefix = std::string_view(spelled).substr(0, end);
        const auto holder = std::find_if(keys_.begin(), keys_.end(), [&](const RegKey& key) {
            return IsSameOrBelow(key.path, prefix);
        });
        if (holder != keys_.end()) {
            spelled.replace(0, end, holder->path, 0, end);
            break;
        }
    }
    // The returned reference lives in keys_, so the next push_back or erase invalidates it.
    keys_.push_back(RegKey{std::move(spelled), {}});
    return keys_.back();
}

void RegDocument::SetValue(std::string_view keyPath, RegValue value) {
    RegKey& key = CreateKey(keyPath);
    for (RegValue& existing : key.values) {
        if (EqualsNoCase(existing.name, value.name)) {
            // The stored spelling survives: writing "port" over "Port" leaves the name "Port"
            // holding the new data.
            value.name = std::move(existing.name);
            existing = std::move(value);
            return;
        }
    }
    key.values.push_back(std::move(value));
}

bool RegDocument::DeleteKeyKeeping(std::string_view path, std::string_view kept) {
    // Both are copied because either view may point into a key that remove_if overwrites.
    const std::string target(path), keep(kept);
    // remove_if keeps the surviving keys in order. For example, deleting "Settings" while keeping
    // "Settings\Smtp" drops "Settings" and "Settings\Log" but keeps "Settings\Smtp" and
    // "Settings\Smtp\X".
    const auto removed = std::remove_if(keys_.begin(), keys_.end(), [&](const RegKey& key) {
        return IsSameOrBelow(key.path, target) && !IsSameOrBelow(key.path, keep);
    });
    const bool any = removed != keys_.end();
    keys_.erase(removed, keys_.end());
    return any;
}

bool RegDocument::DeleteKey(std::string_view path) {
    const std::string target(path);  // `path` may point into a key about to be erased
    const auto removed = std::remove_if(keys_.begin(), keys_.end(), [&](const RegKey& key) {
        return IsSameOrBelow(key.path, target);
    });
    const bool any = removed != keys_.end();
    keys_.erase(removed, keys_.end());
    return any;
}

}  // namespace hx::common
