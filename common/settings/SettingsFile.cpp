#include "common/settings/SettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>
#include <string_view>

#include "common/settings/PrivateFolder.h"
#include "common/settings/RegFileFormat.h"
#include "platform/Cp932.h"
#include "platform/ErrorText.h"
#include "platform/FileEntries.h"
#include "platform/FileInfo.h"
#include "platform/FileLock.h"
#include "platform/OpenFile.h"
#include "platform/Paths.h"
#include "platform/WholeFile.h"

namespace hx::common {

namespace {

// The file the store path leads to. A store kept in a dotfiles folder is a symlink (or a chain
// of them) to the real file, which is the one replaced, so the link stays a link and never
// leaves the real file stale. The file need not exist: a dangling link names where it goes.
Result<std::string> LinkedFile(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        const Result<platform::FileInfo> entry = platform::StatEntry(path);
        if (!entry) {
            if (entry.error() == ENOENT) return path;
            return entry.status();
        }
        if (!entry->isSymlink) return path;
        Result<std::string> link = platform::SymlinkTarget(path);
        if (!link) return link;
        path = link->starts_with('/') ? *std::move(link) : platform::ParentWithSep(path) + *link;
    }
    return Result<std::string>::Error(ELOOP);
}

// The store's bytes as a document; a text in another encoding is no store either.
RegParse ParseStoreBytes(const std::string& bytes) {
    // CP932 is ASCII below 0x80 (backslash and tilde included): most stores need no conversion.
    if (IsAscii(bytes)) return ParseRegText(bytes);
    if (std::optional<std::string> text = platform::Cp932ToUtf8(bytes)) return ParseRegText(*text);
    int line = 1;
    for (std::size_t start = 0; start < bytes.size(); ++line) {
        // 0x0A is never the second byte of a CP932 character, so lines split safely.
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        if (!platform::Cp932ToUtf8(std::string_view(bytes).substr(start, end - start))) break;
        start = end + 1;
    }
    return RegParse{std::nullopt, line};
}

// Read errors that say the name holds no store to parse: what is there is no regular file, or
// one too large to be a store. Such a store is handled as a damaged one.
bool IsNoStore(int error) {
    return platform::IsNoRegularFile(error) || error == EFBIG;
}

// Why the store is damaged, as the middle of a sentence.
std::string DamageText(const SettingsFile::StoreDamage& damage) {
    switch (damage.notAStore) {
        case 0:
            return std::to_string(damage.line) + "行目から読み取れない";
        case EFBIG:
            return "大きすぎて設定ファイルではない";
        case EISDIR:
            return "フォルダーであり設定ファイルではない";
        default:
            return "通常のファイルではない（FIFO やデバイスなど）";
    }
}

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

SettingsFile::SettingsFile(std::string folder, const SettingsReportSink& reports)
    : folder_(std::move(folder)), path_(folder_ + "/" + kFileName), reports_(reports) {}

RegDocument SettingsFile::Read() const {
    Result<std::string> bytes = platform::ReadWholeFile(path_);
    if (!bytes && !IsNoStore(bytes.error())) {
        if (bytes.error() != ENOENT) {
            reports_.ReportOnce(
                "read:" + std::to_string(bytes.error()),
                {SettingsProblem::StoreUnreadable,
                 path_,
                 {},
                 0,
                 bytes.error(),
                 "設定ファイル「" + path_ + "」を読み込めません（" +
                     platform::ErrorText(bytes.error()) + "）。既定の設定で続けます。"});
        }
        return {};
    }
    StoreDamage damage{0, bytes ? 0 : bytes.error()};
    if (bytes) {
        RegParse parsed = ParseStoreBytes(*bytes);
        if (parsed.document) return std::move(*parsed.document);
        damage.line = parsed.errorLine;
    }
    // Only a lock holder may move the store; it looks again, since a writer may have
    // replaced the store meanwhile.
    const platform::ExclusiveFileLock lock(path_ + ".lock");
    if (lock.error() != 0) {
        ReportCannotKeepAside(damage, lock.error());
        return {};
    }
    Result<Loaded> loaded = LoadLocked();
    return loaded ? std::move(loaded->document) : RegDocument{};
}

Status SettingsFile::Update(const std::function<Status(RegDocument&)>& edit) const {
    if (Status made = MakePrivateFolder(folder_); !made) return made;
    const platform::ExclusiveFileLock lock(path_ + ".lock");
    if (lock.error() != 0) return Status::Error(lock.error());
    Result<Loaded> loaded = LoadLocked();
    if (!loaded) return loaded.status();
    RegDocument& document = loaded->document;
    const Status edited = edit(document);
    if (!loaded->existed && document.keys().empty()) return edited;
    std::string text = FormatRegText(document);
    const std::optional<std::string> bytes =
        IsAscii(text) ? std::optional(std::move(text)) : platform::Utf8ToCp932(text);
    if (!bytes) return Status::Error(EILSEQ);
    if (loaded->existed && *bytes == loaded->bytes) return edited;
    // The lock stays beside `path_`, where every writer takes it; the new file goes beside
    // the file it replaces, since a rename cannot cross folders.
    Result<std::string> file = LinkedFile(path_);
    if (!file) return file.status();
    if (Status written = platform::ReplaceFileSynced(*file, *file + ".new", *bytes); !written)
        return written;
    return edited;
}

Result<SettingsFile::Loaded> SettingsFile::LoadLocked() const {
    Loaded loaded;
    Result<std::string> bytes = platform::ReadWholeFile(path_);
    StoreDamage damage;
    if (!bytes) {
        if (bytes.error() == ENOENT) return loaded;
        if (!IsNoStore(bytes.error())) return bytes.status();
        damage.notAStore = bytes.error();
    } else {
        RegParse parsed = ParseStoreBytes(*bytes);
        if (parsed.document) {
            loaded.document = std::move(*parsed.document);
            loaded.bytes = *std::move(bytes);
            loaded.existed = true;
            return loaded;
        }
        damage.line = parsed.errorLine;
    }
    if (Status kept = KeepAside(damage); !kept) return kept;
    return loaded;
}

Status SettingsFile::KeepAside(const StoreDamage& damage) const {
    // Damaged content moves aside where it lies, and a link to it stays for the fresh store.
    // What is no file at all (a FIFO, a device, a folder) is never moved or touched: the name
    // that leads to it goes aside instead.
    const bool content = damage.notAStore == 0 || damage.notAStore == EFBIG;
    Result<std::string> file = content ? LinkedFile(path_) : Result<std::string>(path_);
    if (!file) {
        ReportCannotKeepAside(damage, file.error());
        return file.status();
    }
    const std::string base = *file + ".damaged-" + LocalTimeStamp();
    std::string aside = base;
    for (int n = 2; platform::StatEntry(aside).ok(); ++n)
        aside = base + "-" + std::to_string(n);
    if (Status moved = platform::RenameEntry(*file, aside); !moved) {
        ReportCannotKeepAside(damage, moved.error());
        return moved;
    }
    reports_.Report({SettingsProblem::StoreDamaged, path_, aside, damage.line, damage.notAStore,
                     "設定ファイル「" + path_ + "」は" + DamageText(damage) + "ため、「" + aside +
                         "」として残しました。既定の設定で続けます。"});
    return Status::Ok();
}

void SettingsFile::ReportCannotKeepAside(const StoreDamage& damage, int error) const {
    reports_.ReportOnce("aside:" + std::to_string(error),
                        {SettingsProblem::StoreUnreadable,
                         path_,
                         {},
                         damage.line,
                         error,
                         "設定ファイル「" + path_ + "」は" + DamageText(damage) +
                             "うえ、別名で残すこともできません（" + platform::ErrorText(error) +
                             "）。既定の設定で続けますが、設定の変更は保存されません。"});
}

}  // namespace hx::common
