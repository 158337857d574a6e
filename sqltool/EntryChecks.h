#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sqltool/DatabaseEntry.h"

// The entry fields of the list page as plain values, the checks an add or an update makes on
// them, and the entry they give.
namespace hx::sqltool {

// The field a failed check moves the focus to.
enum class EntryField { Name, Folder, File, OutputState, TapeRewind, ExpiryCheck };
enum class EntryCommand { Add, Update };
// The kind of box a failed check shows.
enum class ProblemKind { Confirmation, Error };

inline constexpr std::string_view kControlCharacterRefused = "制御文字は使用できません。";

struct EntryFields {
    std::string name;
    std::string folder;  // the folder, or the tape device
    std::string file;
    bool disk = true;
    // The three choice texts; empty while a list has no choice.
    std::string outputState;
    std::string tapeRewind;
    std::string expiryCheck;
};

struct EntryProblem {
    std::string_view message;
    ProblemKind kind;
    EntryField focus;
    bool operator==(const EntryProblem&) const = default;
};

// The first failed check in order (texts trimmed of blanks for the test only): name, folder,
// file name (disk only), the three choices, then control characters in the name, folder and
// file name. Empty when the fields make an entry.
std::optional<EntryProblem> CheckEntryFields(const EntryFields& fields, EntryCommand command);

// A checked entry from the fields as typed: a disk target joined from folder and file name,
// a tape target the device text.
DatabaseEntry EntryFromFields(const EntryFields& fields);

}  // namespace hx::sqltool
