#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/settings/RegDocument.h"
#include "common/settings/SecretBox.h"
#include "common/settings/SettingDef.h"
#include "common/settings/SettingsChanges.h"
#include "common/settings/SettingsFile.h"
#include "common/settings/SettingsReport.h"
#include "common/settings/StoredSecret.h"
#include "platform/Result.h"

// The per-user settings of both programs: the registry subtree below the root
// "Software\Zanmaku\HX2000", kept in the file "user.reg" (see SettingsFile). Nothing is cached:
// every read reads the file, every change is one locked read-modify-write, so a value written
// by one window or program is seen by the next read anywhere. Reads never write (a damaged
// store is only moved aside).
//
// Keys are used in two ways. Sections hold only texts (integers as decimal texts, booleans as
// "1"/"0") and a read never fails: a missing value gives the caller's default. Direct keys
// (`logWin`, `Window`) hold 32-bit integers and texts, read as a group from one snapshot
// (OpenKey) whose first failed read ends the group. The protected values of the settings table
// are sealed when written and opened when read; every write also seals the ones found plain.
namespace hx::common {

class SettingsStore;

// One direct key as it was when opened.
class DirectKey {
public:
    // ENOENT when the value is missing, EINVAL when it is not a 32-bit integer value.
    Result<std::int32_t> ReadInteger(std::string_view name) const;
    // "" when the value is missing; EINVAL when it is not a text value or holds a NUL byte.
    Result<std::string> ReadText(std::string_view name) const;
    Result<std::int32_t> ReadInteger(const SettingDef& setting) const {
        return ReadInteger(setting.name);
    }
    Result<std::string> ReadText(const SettingDef& setting) const { return ReadText(setting.name); }
    // A protected text value as a secret: unreadable when its sealed text does not open; ""
    // when missing; EINVAL as ReadText.
    Result<StoredSecret> ReadSecret(const SettingDef& setting) const;

private:
    friend class SettingsStore;
    DirectKey(const SettingsStore& store, std::string path, RegKey key)
        : store_(store), path_(std::move(path)), key_(std::move(key)) {}

    const SettingsStore& store_;
    std::string path_;
    RegKey key_;
};

class SettingsStore {
public:
    static constexpr std::string_view kRoot = "Software\\Zanmaku\\HX2000";

    // `folder` holds the store and the protection key; reports go to `reporter`. Key paths
    // given to the store are below `root` ("" is the root itself).
    explicit SettingsStore(std::string folder, SettingsReporter reporter = {},
                           std::string root = std::string(kRoot));
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // $XDG_CONFIG_HOME/hx2000 (a relative value is ignored), by default ~/.config/hx2000.
    static std::string UserFolder();

    const std::string& path() const { return file_.path(); }
    const std::string& folder() const { return file_.folder(); }
    const SecretBox& secrets() const { return secrets_; }

    // Section reads. A value of another type, or a text with a NUL byte, reads as the default
    // and is reported once.
    std::string ReadText(std::string_view section, std::string_view name,
                         std::string_view def) const;
    // The text as a strict decimal 32-bit integer; the default when it is not one.
    std::int32_t ReadInteger(std::string_view section, std::string_view name,
                             std::int32_t def) const;
    // ReadInteger with 1 or 0 as the default, true when not 0: "1" and "2" are true, "0"
    // false, "True" or "" the default.
    bool ReadBool(std::string_view section, std::string_view name, bool def) const;

    // The same for one value of a group header; the caller's default stands.
    std::string ReadText(const SettingDef& setting, std::string_view def) const {
        return ReadText(setting.key, setting.name, def);
    }
    std::int32_t ReadInteger(const SettingDef& setting, std::int32_t def) const {
        return ReadInteger(setting.key, setting.name, def);
    }
    bool ReadBool(const SettingDef& setting, bool def) const {
        return ReadBool(setting.key, setting.name, def);
    }
    // A protected section value as a secret: plain, or unreadable (with its sealed text) when
    // it does not open under this user's key. ReadText gives "" for an unreadable one.
    StoredSecret ReadSecret(const SettingDef& setting, std::string_view def) const;

    // The direct key as it is now (empty when missing).
    DirectKey OpenKey(std::string_view path) const;

    // Single changes; a failure is also reported, naming the value.
    Status WriteText(std::string_view key, std::string_view name, std::string_view text);
    Status WriteInteger(std::string_view section, std::string_view name, std::int32_t value);
    Status WriteBool(std::string_view section, std::string_view name, bool value);
    Status WriteDirectInteger(std::string_view key, std::string_view name, std::int32_t value);
    Status DeleteKey(std::string_view key);
    // The same for one value of a group header, under its writer's spelling.
    Status WriteText(const SettingDef& setting, std::string_view text) {
        return WriteText(setting.key, WrittenName(setting), text);
    }
    Status WriteInteger(const SettingDef& setting, std::int32_t value) {
        return WriteInteger(setting.key, WrittenName(setting), value);
    }
    Status WriteBool(const SettingDef& setting, bool value) {
        return WriteBool(setting.key, WrittenName(setting), value);
    }
    Status WriteDirectInteger(const SettingDef& setting, std::int32_t value) {
        return WriteDirectInteger(setting.key, WrittenName(setting), value);
    }

    // Several changes in one locked step, in order. A change that cannot be written (a text
    // with a line break, or a character the store's code page lacks: EINVAL, EILSEQ; a secret
    // that cannot be sealed) ends the step; the changes before it stay written. The failure is
    // reported, naming the value.
    Status Apply(const SettingsChanges& changes);

private:
    friend class DirectKey;

    std::string FullPath(std::string_view key) const;
    // The text value as a secret: a protected value opened, or unreadable when it does not
    // open (reported once); a plain one as it is.
    StoredSecret SecretOf(std::string_view key, const RegValue& value) const;
    // Its plain text; "" for an unreadable one.
    std::string TextOf(std::string_view key, const RegValue& value) const {
        return SecretOf(key, value).plain();
    }
    std::optional<StoredSecret> SectionSecret(std::string_view section,
                                              std::string_view name) const;
    std::optional<std::string> SectionText(std::string_view section, std::string_view name) const;
    Status ApplyOne(RegDocument& document, const SettingsChanges::Change& change) const;
    // Seals the protected values a user or an older program wrote plain, so every write
    // leaves no secret in clear.
    void SealPlainSecrets(RegDocument& document) const;

    std::string root_;
    SettingsReportSink reports_;
    SettingsFile file_;
    SecretBox secrets_;
};

}  // namespace hx::common
