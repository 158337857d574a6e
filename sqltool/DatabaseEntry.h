#pragma once

#include <string>
#include <string_view>
#include <vector>

// One database of the option tool's list: what to back up, where to, and the three backup
// options. Texts are UTF-8 and kept exactly as typed or read; the option fields hold the
// choice texts themselves, so an edited list file may hold anything there.
namespace hx::sqltool {

inline constexpr std::string_view kMediaDisk = "DISK";
inline constexpr std::string_view kMediaTape = "TAPE";
inline constexpr std::string_view kOverwriteMedia = "既存のメディアに上書き";
inline constexpr std::string_view kAppendToMedia = "メディアに追加";
inline constexpr std::string_view kYes = "する";
inline constexpr std::string_view kNo = "しない";

struct DatabaseEntry {
    bool checked = true;
    std::string name;
    std::string media;
    std::string target;  // the backup file's path on the server, or the tape device
    std::string outputState;
    std::string tapeRewind;
    std::string expiryCheck;
    bool operator==(const DatabaseEntry&) const = default;
};

using DatabaseList = std::vector<DatabaseEntry>;

// Whether the text holds a C0 control character or DEL. Such a text must never reach the SQL
// client, which acts on its input line by line before the server sees a statement.
bool HasControlCharacter(std::string_view text);

}  // namespace hx::sqltool
