/*
 * Turns the list page's typed entry fields into a list entry. CheckEntryFields runs its checks in
 * a fixed order and reports only the first that fails, with the kind of box and the field to
 * focus. EntryFromFields builds the entry once nothing failed. The blank tests run before the
 * control-character tests, so a name of only a tab is reported as unset rather than as holding a
 * control character.
 */
#include "sqltool/EntryChecks.h"

#include "sqltool/TargetPath.h"

namespace hx::sqltool {

namespace {

// Empty once trimmed: a trim takes away blanks and control characters at both ends.
bool IsBlank(std::string_view text) {
    // Every byte at or below 0x20 counts as blank, which covers space and the C0 controls. UTF-8
    // lead and trail bytes are above it, so any non-ASCII text is not blank.
    for (char c : text) {
        if (static_cast<unsigned char>(c) > 0x20) return false;
    }
    return true;
}

}  // namespace

std::optional<EntryProblem> CheckEntryFields(const EntryFields& fields, EntryCommand command) {
    // An update reports the name and the three choices as errors, the add as confirmations.
    const ProblemKind strong =
        command == EntryCommand::Update ? ProblemKind::Error : ProblemKind::Confirmation;
    // The folder and file name checks stay confirmations even on an update.
    const ProblemKind soft = ProblemKind::Confirmation;
    if (IsBlank(fields.name))
        return EntryProblem{"データベース名が設定されていません。", strong, EntryField::Name};
    if (IsBlank(fields.folder))
        return EntryProblem{"保存場所が設定されていません。", soft, EntryField::Folder};
    if (fields.disk && IsBlank(fields.file))
        return EntryProblem{"保存ファイル名が設定されていません。", soft, EntryField::File};
    if (fields.outputState.empty())
        return EntryProblem{"出力状態が選択されていません。", strong, EntryField::OutputState};
    if (fields.tapeRewind.empty())
        return EntryProblem{"テープの巻き戻しが選択されていません。", strong,
                            EntryField::TapeRewind};
    if (fields.expiryCheck.empty())
        return EntryProblem{"失効日と名前の確認が選択されていません。", strong,
                            EntryField::ExpiryCheck};
    if (HasControlCharacter(fields.name))
        return EntryProblem{kControlCharacterRefused, strong, EntryField::Name};
    if (HasControlCharacter(fields.folder))
        return EntryProblem{kControlCharacterRefused, soft, EntryField::Folder};
    if (fields.disk && HasControlCharacter(fields.file))
        return EntryProblem{kControlCharacterRefused, soft, EntryField::File};
    return std::nullopt;
}

DatabaseEntry EntryFromFields(const EntryFields& fields) {
    DatabaseEntry entry;
    entry.checked = true;
    entry.name = fields.name;
    // A tape entry keeps only the device text, and the file name field is dropped even when
    // filled.
    entry.media = std::string(fields.disk ? kMediaDisk : kMediaTape);
    entry.target = fields.disk ? JoinTarget(fields.folder, fields.file) : fields.folder;
    entry.outputState = fields.outputState;
    entry.tapeRewind = fields.tapeRewind;
    entry.expiryCheck = fields.expiryCheck;
    return entry;
}

}  // namespace hx::sqltool
