/*
 * Copies a source or destination row into the shared item records, runs the item editor over them,
 * and copies its result back into a row. Each command first resets the records and sets
 * FileItem.editorState to say what the editor is for: 1 adds a source, 2 edits one, 3 chooses a
 * destination and 4 changes an existing one. A state still equal to what was set afterwards means
 * the edit is to be applied, and each applied change marks the lists modified.
 */
#include "mainwin/commands/SourceRowCommands.h"

#include "common/pattern/Pattern.h"
#include "engine/base/ItemRecords.h"
#include "mainwin/itemedit/TFrmItemEdit.h"

namespace hx::mainwin::commands {

// Zeroing the state when the result is not 99 makes each caller's state check fail.
void SourceRowCommands::OpenEditor(const QString& caption) {
    // A dialog that never ran, or ended without a confirmed OK, applies nothing.
    if (rows_.RunItemEditor(caption) != 99) context_.records.FileItem.editorState = 0;
}

void SourceRowCommands::AddSource() {
    engine::BaseRecords& records = context_.records;
    engine::ResetItemRecords(records);
    records.FileItem.editorState = 1;
    OpenEditor(SourceEditorCaption());
    if (records.FileItem.editorState != 1) return;
    common::SourceItemRow row;
    row.path = records.FileItem.path;
    row.SrcNetLogin = records.FileItem.logIn;
    row.SrcNetDisconnect = records.FileItem.logOff;
    row.SrcNetUser = records.FileItem.userName;
    row.SrcNetPassword = records.FileItem.password;
    row.cryptOn = records.CryptItem.on;
    row.cryptMode = records.CryptItem.mode;
    row.primaryKey = records.CryptItem.key;
    rows_.AddSource(row);
}

void SourceRowCommands::EditSource() {
    engine::BaseRecords& records = context_.records;
    engine::ResetItemRecords(records);
    // The reset comes before the selection check, so with no row selected the records are left
    // empty as well.
    const int index = list_.SelectedSource();
    if (index < 0) return;
    // A copy of the shown row; the edited row starts from it, so fields the editor does not touch
    // keep their values.
    const common::SourceItemRow row = context_.shown.sources[static_cast<std::size_t>(index)];
    records.FileItem = {
        row.path, row.SrcNetLogin, row.SrcNetDisconnect, row.SrcNetUser, row.SrcNetPassword.plain(),
        2};
    // keyUnreadable tells the editor that a stored key exists but could not be read, so it does
    // not fill in the default key in its place.
    records.CryptItem = {row.cryptOn, row.cryptMode, row.primaryKey.plain(),
                         !row.primaryKey.readable()};
    OpenEditor(SourceEditorCaption());
    if (records.FileItem.editorState != 2) return;
    common::SourceItemRow edited = row;
    edited.path = records.FileItem.path;
    edited.SrcNetLogin = records.FileItem.logIn;
    edited.SrcNetDisconnect = records.FileItem.logOff;
    edited.SrcNetUser = records.FileItem.userName;
    // EditedSecret is given both the stored secret and the typed text, and builds the new secret
    // from them.
    edited.SrcNetPassword = common::EditedSecret(row.SrcNetPassword, records.FileItem.password);
    edited.cryptOn = records.CryptItem.on;
    edited.cryptMode = records.CryptItem.mode;
    edited.primaryKey = common::EditedSecret(row.primaryKey, records.CryptItem.key);
    // Made afresh, so the size, type, date, attribute columns and icon are the new path's.
    rows_.ReplaceSource(index, edited);
    marks_.MarkListsModified();
}

void SourceRowCommands::ChooseDestination() {
    engine::BaseRecords& records = context_.records;
    engine::ResetItemRecords(records);
    records.FileItem.editorState = 3;
    const std::vector<common::DestinationRow>& rows = context_.shown.destinations;
    // Taken before the editor runs, as the secret the typed password is set against afterwards.
    const common::StoredSecret before =
        rows.empty() ? common::StoredSecret() : rows.front().DestNetPassword;
    if (!rows.empty()) {
        const common::DestinationRow& first = rows.front();
        // Assigning the whole item also replaces the state 3 set above with 4. A pattern that has
        // a destination is therefore edited, and one without is added.
        records.FileItem = {first.path,
                            first.DestNetLogin,
                            first.DestNetDisconnect,
                            first.DestNetUser,
                            first.DestNetPassword.plain(),
                            4};
        records.LogonItem = {common::TrueFalseText(first.DestNetLogin),
                             common::TrueFalseText(first.DestNetDisconnect), first.DestNetUser,
                             first.DestNetPassword.plain()};
    }
    OpenEditor(DestinationEditorCaption());
    const engine::TFileItem& item = records.FileItem;
    // 3 and 4 both mean a confirmed OK, whichever of them was set above.
    if (item.editorState != 3 && item.editorState != 4) return;
    common::DestinationRow row{item.path, item.logIn, item.logOff, item.userName,
                               common::EditedSecret(before, item.password)};
    rows_.ShowDestination(row);
    // The logon record is rewritten from the new row so it matches what is shown, with the
    // password as plain text.
    records.LogonItem = {common::TrueFalseText(row.DestNetLogin),
                         common::TrueFalseText(row.DestNetDisconnect), row.DestNetUser,
                         row.DestNetPassword.plain()};
    // Comes after the row is shown, so the free space is the new destination's.
    rows_.ShowDestinationFreeSpace();
    marks_.MarkListsModified();
    rows_.UpdateRunActions();
}

void SourceRowCommands::MoveSource(int step) {
    // A new order is a change of the pattern: without the mark it would be lost at closing.
    if (rows_.MoveSource(list_.SelectedSource(), step)) marks_.MarkListsModified();
}

}  // namespace hx::mainwin::commands
