/*
 * Reads and writes the program's values in the store file through SettingsFile, under one root key
 * that FullPath puts in front of every path. Every read parses the whole file afresh, checks the
 * value's type and text, and opens sealed secrets through SecretBox, reporting each kind of
 * problem once per place and falling back to the default. Every write goes through Apply, which
 * edits the document under the file's lock, seals protected values and reports a refused change.
 */
#include "common/settings/SettingsStore.h"

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "common/settings/DecimalText.h"
#include "common/settings/ProgramSettings.h"
#include "common/settings/RegFileFormat.h"
#include "platform/Cp932.h"
#include "platform/ErrorText.h"
#include "platform/Paths.h"
#include "platform/SystemNames.h"
#include "platform/Utf8.h"

namespace hx::common {

namespace {

// Strips leading and trailing backslashes, so "\\Settings\\Smtp\\" becomes "Settings\\Smtp";
// separators in the middle stay.
std::string_view TrimSeparators(std::string_view path) {
    while (!path.empty() && path.front() == '\\')
        path.remove_prefix(1);
    while (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    return path;
}

// Whether a key's or a value's name can go into the file as it is.
Status CheckWritable(std::string_view text) {
    // Names must survive the CP932 encoding of the file, so a name CP932 cannot represent is
    // refused with EILSEQ.
    if (!IsWritableRegText(text)) return Status::Error(EINVAL);
    if (!platform::Utf8ToCp932(text)) return Status::Error(EILSEQ);
    return Status::Ok();
}

// Whether a value's text can be kept: one that CP932 cannot represent goes into the file as
// the bytes of its UTF-8 form, so any well-formed text will do.
Status CheckValueText(std::string_view text) {
    if (!IsWritableRegText(text)) return Status::Error(EINVAL);
    if (!platform::IsValidUtf8(text)) return Status::Error(EILSEQ);
    return Status::Ok();
}

}  // namespace

Result<std::int32_t> DirectKey::ReadInteger(std::string_view name) const {
    const RegValue* value = key_.Find(name);
    if (value == nullptr) return Result<std::int32_t>::Error(ENOENT);
    // Only a Dword value counts; the cast reads its bits as signed, so 0xFFFFFFFF gives -1.
    if (value->type != RegType::Dword) return Result<std::int32_t>::Error(EINVAL);
    return static_cast<std::int32_t>(value->dword);
}

Result<std::string> DirectKey::ReadText(std::string_view name) const {
    const RegValue* value = key_.Find(name);
    // A missing value reads as empty text rather than an error, unlike ReadInteger, which gives
    // ENOENT.
    if (value == nullptr) return std::string();
    if (value->type != RegType::Text || !platform::IsPassablePath(value->text))
        return Result<std::string>::Error(EINVAL);
    return store_.TextOf(path_, *value);
}

Result<StoredSecret> DirectKey::ReadSecret(const SettingDef& setting) const {
    const RegValue* value = key_.Find(setting.name);
    // A missing secret is a default StoredSecret; a wrong type or a NUL in the text is EINVAL.
    if (value == nullptr) return StoredSecret();
    if (value->type != RegType::Text || !platform::IsPassablePath(value->text))
        return Result<StoredSecret>::Error(EINVAL);
    return store_.SecretOf(path_, *value);
}

// The key file lies in the same folder as the store, and the root is kept without edge separators
// so FullPath can join it directly.
SettingsStore::SettingsStore(std::string folder, SettingsReporter reporter, std::string root)
    : root_(TrimSeparators(root)),
      reports_(std::move(reporter)),
      file_(folder, reports_),
      secrets_(folder + "/" + SecretBox::kKeyFileName) {}

std::string SettingsStore::UserFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute XDG_CONFIG_HOME is taken; a relative or unset one falls back to .config
    // under the home folder.
    if (config != nullptr && config[0] == '/') return std::string(config) + "/hx2000";
    return platform::WithTrailingSep(platform::HomeFolder()) + ".config/hx2000";
}

std::string SettingsStore::FullPath(std::string_view key) const {
    key = TrimSeparators(key);
    // With root "R", the key "\\Settings\\" gives "R\\Settings", and an empty key gives "R"
    // itself.
    if (key.empty()) return root_;
    return root_ + "\\" + std::string(key);
}

StoredSecret SettingsStore::SecretOf(std::string_view key, const RegValue& value) const {
    // Only a protected name whose text carries the mark is opened; any other text is returned as
    // it stands.
    if (!IsProtectedSetting(key, value.name) || !SecretBox::IsSealed(value.text)) {
        return value.text;  // a plain value, or one an older store kept plain
    }
    // The once-key holds the stored text itself, so each distinct sealed text that fails is
    // reported a single time.
    Result<std::string> plain = secrets_.Open(value.text);
    if (plain) return *std::move(plain);
    // Never taken for plain text nor for an empty one: what needs it does without it until
    // it is entered anew, and the stored text stays for the key it was sealed under.
    reports_.ReportOnce(
        "sealed:" + value.text,
        {SettingsProblem::SealedUnreadable,
         value.name,
         {},
         0,
         plain.error(),
         "保護された設定値「" + value.name + "」を復号できません。入力し直すまで使いません。"});
    return StoredSecret::Unreadable(value.text);
}

std::optional<std::string> SettingsStore::SectionText(std::string_view section,
                                                      std::string_view name) const {
    std::optional<StoredSecret> secret = SectionSecret(section, name);
    if (!secret) return std::nullopt;
    return secret->plain();
}

StoredSecret SettingsStore::ReadSecret(const SettingDef& setting, std::string_view def) const {
    // Uses the reader's spelling of the name, and def only when the value is missing or rejected.
    std::optional<StoredSecret> secret = SectionSecret(setting.key, setting.name);
    return secret ? *std::move(secret) : StoredSecret(std::string(def));
}

std::optional<StoredSecret> SettingsStore::SectionSecret(std::string_view section,
                                                         std::string_view name) const {
    // The store is read whole on every call, so each read sees the latest write of either program,
    // at the cost of a parse per value.
    const RegDocument document = file_.Read();
    const RegValue* value = document.FindValue(FullPath(section), name);
    if (value == nullptr) return std::nullopt;
    if (value->type != RegType::Text) {
        // The once-key names the place, so each wrong value is reported a single time however
        // often it is read.
        const std::string where = std::string(TrimSeparators(section)) + "\\" + value->name;
        reports_.ReportOnce("type:" + where,
                            {SettingsProblem::WrongType,
                             value->name,
                             {},
                             0,
                             EINVAL,
                             "設定値「" + where + "」の種類が正しくないため、既定値を使います。"});
        return std::nullopt;
    }
    if (!platform::IsPassablePath(value->text)) {
        const std::string where = std::string(TrimSeparators(section)) + "\\" + value->name;
        reports_.ReportOnce(
            "nul:" + where,
            {SettingsProblem::UnsafeText,
             value->name,
             {},
             0,
             EINVAL,
             "設定値「" + where + "」に使えない文字 (NUL) があるため、既定値を使います。"});
        return std::nullopt;
    }
    // The trimmed section is what IsProtectedSetting gets here, matching how ApplyOne names the
    // same value when writing it.
    return SecretOf(TrimSeparators(section), *value);
}

std::string SettingsStore::ReadText(std::string_view section, std::string_view name,
                                    std::string_view def) const {
    std::optional<std::string> text = SectionText(section, name);
    return text ? *std::move(text) : std::string(def);
}

std::int32_t SettingsStore::ReadInteger(std::string_view section, std::string_view name,
                                        std::int32_t def) const {
    const std::optional<std::string> text = SectionText(section, name);
    if (!text) return def;
    // Whatever ParseDecimalInt32 refuses falls back to def, just as a missing value does.
    return ParseDecimalInt32(*text).value_or(def);
}

bool SettingsStore::ReadBool(std::string_view section, std::string_view name, bool def) const {
    // Any nonzero number reads as on, so "2" is true; a text that is no number gives def.
    return ReadInteger(section, name, def ? 1 : 0) != 0;
}

DirectKey SettingsStore::OpenKey(std::string_view path) const {
    const RegDocument document = file_.Read();
    const RegKey* key = document.FindKey(FullPath(path));
    // The key is copied out of this read, so the DirectKey is a snapshot; a missing key gives an
    // empty one whose reads find nothing.
    return DirectKey(*this, std::string(TrimSeparators(path)), key ? *key : RegKey{});
}

Status SettingsStore::WriteText(std::string_view key, std::string_view name,
                                std::string_view text) {
    // Each single write is a whole locked read-modify-write of its own; grouping changes in one
    // SettingsChanges pays that once.
    return Apply(SettingsChanges().WriteText(key, name, text));
}

Status SettingsStore::WriteInteger(std::string_view section, std::string_view name,
                                   std::int32_t value) {
    return Apply(SettingsChanges().WriteInteger(section, name, value));
}

Status SettingsStore::WriteBool(std::string_view section, std::string_view name, bool value) {
    return Apply(SettingsChanges().WriteBool(section, name, value));
}

Status SettingsStore::WriteDirectInteger(std::string_view key, std::string_view name,
                                         std::int32_t value) {
    return Apply(SettingsChanges().WriteDirectInteger(key, name, value));
}

Status SettingsStore::DeleteKey(std::string_view key) {
    return Apply(SettingsChanges().DeleteKey(key));
}

Status SettingsStore::Apply(const SettingsChanges& changes) {
    // An empty list writes nothing and does not even create the settings folder.
    if (changes.empty()) return Status::Ok();
    // Starts at the first change so that a failure of the lock, the load or the write itself,
    // where no change failed, is still reported under a name.
    const SettingsChanges::Change* failed = &changes.changes().front();
    // The changes apply in order and stop at the first refused one; those before it are still
    // written, since Update writes the document even when the edit fails.
    const Status status = file_.Update([&](RegDocument& document) {
        for (const SettingsChanges::Change& change : changes.changes()) {
            if (Status applied = ApplyOne(document, change); !applied) {
                failed = &change;
                return applied;
            }
        }
        // Seals plain protected texts already in the store, such as ones an older store kept
        // plain, but only when every change applied.
        SealPlainSecrets(document);
        return Status::Ok();
    });
    if (!status) {
        // A key deletion names the whole key, the root included.
        const std::string subject = failed->name.empty() ? FullPath(failed->key) : failed->name;
        reports_.Report({SettingsProblem::WriteRefused,
                         subject,
                         {},
                         0,
                         status.error(),
                         "設定値「" + subject + "」を書き込めません（" +
                             platform::ErrorText(status.error()) + "）。"});
    }
    return status;
}

void SettingsStore::SealPlainSecrets(RegDocument& document) const {
    // The trailing backslash keeps root "R" from matching a sibling key such as "R2", and the
    // compare ignores case; values of the root key itself are not looked at.
    const std::string prefix = root_ + "\\";
    // Sealed values are collected and set after the loop, so the document is not changed while its
    // keys are iterated.
    std::vector<std::pair<std::string, RegValue>> sealed;
    for (const RegKey& key : document.keys()) {
        if (key.path.size() < prefix.size() ||
            !EqualsNoCase(std::string_view(key.path).substr(0, prefix.size()), prefix)) {
            continue;
        }
        const std::string_view below = std::string_view(key.path).substr(prefix.size());
        for (const RegValue& value : key.values) {
            if (value.type != RegType::Text || value.text.empty() ||
                SecretBox::IsSealed(value.text) || !IsProtectedSetting(below, value.name)) {
                continue;
            }
            // A key file that cannot be used leaves the value as the user wrote it: the
            // write it rides on must not fail for it.
            if (Result<std::string> text = secrets_.Seal(value.text))
                sealed.emplace_back(key.path, RegValue::Text(value.name, *std::move(text)));
        }
    }
    for (auto& [path, value] : sealed)
        document.SetValue(path, std::move(value));
}

Status SettingsStore::ApplyOne(RegDocument& document, const SettingsChanges::Change& change) const {
    // The full path, root included, must be writable, so an unwritable root refuses every change.
    const std::string key = FullPath(change.key);
    if (Status ok = CheckWritable(key); !ok) return ok;
    if (change.kind == SettingsChanges::Kind::DeleteKey) {
        document.DeleteKey(key);
        return Status::Ok();
    }
    if (change.kind == SettingsChanges::Kind::DeleteKeyKeeping) {
        // The kept key goes through FullPath too, so it is a path from the root, not from the
        // deleted key.
        document.DeleteKeyKeeping(key, FullPath(change.text));
        return Status::Ok();
    }
    if (Status ok = CheckWritable(change.name); !ok) return ok;
    if (change.kind == SettingsChanges::Kind::Dword) {
        document.SetValue(key, RegValue::Dword(change.name, change.dword));
        return Status::Ok();
    }
    // Value text only needs to be well-formed UTF-8, a looser rule than the one for names.
    if (Status ok = CheckValueText(change.text); !ok) return ok;
    std::string stored = change.text;
    // An empty secret has nothing to hide and stays readable without the key.
    if (IsProtectedSetting(TrimSeparators(change.key), change.name) && !stored.empty()) {
        Result<std::string> sealed = secrets_.Seal(stored);
        // Unlike SealPlainSecrets, an unusable key file refuses this write, so a secret being
        // entered is never stored plain.
        if (!sealed) return sealed.status();
        stored = *std::move(sealed);
    }
    document.SetValue(key, RegValue::Text(change.name, std::move(stored)));
    return Status::Ok();
}

}  // namespace hx::common
