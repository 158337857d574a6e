/*
 * Lets the pattern commands run against plain members instead of a window. A test scripts the
 * answers first: the browse result, the selected source, the editor callback, the save-offer
 * result, the readable files and whether writing succeeds. It then runs a command through
 * Context() and inspects `log`, `shown`, `fields`, `menu`, `changes` and `written`. Boxes reach
 * `log` through the scripted dialogs' onBox hook, so they appear in order among the view calls.
 * Views that change the page also update `shown`, so the pattern a command sees matches what was
 * shown.
 */
#pragma once

#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <optional>

#include "common/pattern/Pattern.h"
#include "common/settings/SettingsStore.h"
#include "engine/base/ItemRecords.h"
#include "mainwin/PatternFileAccess.h"
#include "mainwin/StartupSequence.h"
#include "mainwin/commands/CommandView.h"
#include "tests/support/TempDir.h"
#include "tests/uishared/ScriptedDialogs.h"

namespace hx::test {

// Everything the pattern commands work on, with no window: the shown pattern, state, records,
// a store and pattern files in a temporary folder, and one fake of all the window's views.
// Each call of a view that shows or changes something goes into `log`, boxes included, so a
// test sees what happened in which order.
struct FakeCommandView : mainwin::commands::WindowBoxes,
                         mainwin::commands::PatternListView,
                         mainwin::commands::PatternMarks,
                         mainwin::commands::PatternPageFields,
                         mainwin::commands::SourceRowView,
                         mainwin::commands::HistoryMenuView,
                         mainwin::commands::ShownPatternFile,
                         mainwin::PatternFileAccess {
    using PageField = mainwin::commands::PageField;

    // Members are built in declaration order, so the temporary folder exists before `store` is
    // opened on it.
    TempDir dir;
    common::SettingsStore store{dir.path()};
    common::Pattern shown;
    mainwin::StartupState state;
    engine::BaseRecords records;
    ScriptedDialogs dialogs;
    QStringList log;

    // WindowBoxes
    std::optional<QString> browsed;  // the folder chosen in the browse dialog; empty: cancel
    // PatternListView
    int selectedSource = -1;
    // PatternPageFields
    std::map<PageField, QString> fields;
    // SourceRowView: acts as the user in the item editor, on the records; its outcome.
    std::function<int(engine::BaseRecords&)> editor;
    // Snapshot taken just before the editor callback runs, so a test can compare the records
    // before and after an edit.
    engine::BaseRecords recordsAtEditor;  // as the editor found them
    // Rows that moves may use. At the default of 0, every move is refused.
    int sourceRows = 0;                   // for the moves
    // HistoryMenuView: caption of each entry 1 to 5, empty while hidden
    std::array<QString, 5> menu;
    // ShownPatternFile
    mainwin::SaveOfferResult offer = mainwin::SaveOfferResult::Unchanged;
    // Looked up by exact path. Any other path fails to load.
    std::map<QString, common::Pattern> readable;  // the files that can be read, and as what
    // Reset to default by every successful load and replaced by RestoreChanges.
    common::PatternChangeTracker changes;
    // PatternFileAccess
    bool writable = true;
    // Filled only while `writable` is true. A failed write leaves it untouched.
    std::map<QString, common::Pattern> written;

    FakeCommandView() {
        dialogs.onBox = [this](const uishared::BoxRequest& box) { log << "box " + box.text; };
    }

    // Hands the commands this fake's pattern, state, records and store, with the fake itself
    // serving as every view.
    mainwin::commands::PatternContext Context() { return {shown, state, records, store, this}; }
    QString Path(const std::string& name) const { return QString::fromStdString(dir / name); }

    // With no owner widget, boxes and dialogs open without a parent.
    QWidget* Owner() override { return nullptr; }
    uishared::DialogService& Dialogs() override { return dialogs; }
    void WarnBeep() override { log << "beep"; }
    // The start folder decides the log suffix: no start logs the caption alone, an empty start
    // logs " at home", and anything else logs " at " and the folder. The return value is
    // `browsed`, so an empty optional acts as a cancel.
    std::optional<QString> BrowseFolder(const QString& caption,
                                        const std::optional<QString>& start) override {
        log << "browse " + caption +
                   (!start             ? ""
                    : start->isEmpty() ? " at home"
                                       : " at " + *start);
        return browsed;
    }

    int SelectedSource() const override { return selectedSource; }
    void RemoveSource(int index) override { log << QString("remove %1").arg(index); }
    void ClearSources() override { log << "clear sources"; }
    void SortSources(int key) override { log << QString("sort %1").arg(key); }
    // The fake keeps no exclusion list of its own: every path counts as absent, and deleting the
    // selection reports that nothing was removed.
    bool HasExclusion(const QString&) const override { return false; }
    void AppendExclusion(const QString& path) override { log << "exclude " + path; }
    bool RemoveSelectedExclusion() override { return false; }
    void ClearExclusions() override { log << "clear exclusions"; }

    void MarkListsModified() override { log << "lists modified"; }
    void MarkOptionsModified() override { log << "options modified"; }

    // A field that was never set reads as an empty QString.
    QString FieldText(PageField field) const override {
        auto found = fields.find(field);
        return found == fields.end() ? QString() : found->second;
    }
    void SetFieldText(PageField field, const QString& text) override {
        fields[field] = text;
        log << "field " + text;
    }

    // Logs the caption, snapshots the records, then lets the callback edit the live records.
    // Without a callback the result is 0.
    int RunItemEditor(const QString& caption) override {
        log << "editor " + caption;
        recordsAtEditor = records;
        return editor ? editor(records) : 0;
    }
    // Also appends the row to `shown.sources`, so later commands see the added source.
    void AddSource(const common::SourceItemRow& row) override {
        log << "add " + QString::fromStdString(row.path);
        shown.sources.push_back(row);
    }
    void ReplaceSource(int index, const common::SourceItemRow& row) override {
        log << QString("replace %1 by ").arg(index) + QString::fromStdString(row.path);
        // at() throws on an index outside `shown.sources`, so a replace at a wrong row stops the
        // test.
        shown.sources.at(static_cast<std::size_t>(index)) = row;
    }
    bool MoveSource(int index, int step) override {
        const bool inside =
            index >= 0 && index < sourceRows && index + step >= 0 && index + step < sourceRows;
        if (inside) log << QString("move %1 by %2").arg(index).arg(step);
        return inside;
    }
    void ShowDestination(const common::DestinationRow& row) override {
        log << "destination " + QString::fromStdString(row.path);
        // Showing a destination replaces all destinations with this single row.
        shown.destinations = {row};
    }
    void ShowDestinationFreeSpace() override {
        log << "free space for " + QString::fromStdString(records.LogonItem.userName);
    }
    void UpdateRunActions() override { log << "run actions"; }

    // Entries are numbered 1 to 5 and stored at n - 1; any other n makes at() throw. A hidden
    // entry is stored as an empty caption and nothing is logged.
    void ShowHistoryEntry(int n, const QString& caption, bool visible) override {
        menu.at(static_cast<std::size_t>(n - 1)) = visible ? caption : QString();
    }
    void HideHistoryEntries() override {
        log << "hide history";
        menu = {};
    }

    mainwin::SaveOfferResult OfferToSave() override {
        log << "offer";
        return offer;
    }
    // A successful load replaces `shown` and resets the change tracker. A path not in `readable`
    // is logged as unreadable and returns false with `shown` left as it was.
    bool LoadPattern(const QString& path) override {
        auto found = readable.find(path);
        log << (found == readable.end() ? "unreadable " : "read ") + path;
        if (found == readable.end()) return false;
        shown = found->second;
        changes = {};
        return true;
    }
    void ShowOptions(const common::PatternOptionValues& options) override {
        // Trimmed, so an empty memo logs just "options".
        log << ("options " + QString::fromStdString(options.memo)).trimmed();
        shown.options = options;
    }
    void ShowPatternTitle(const QString& path) override { log << "title " + path; }
    void ShowPatternPage() override { log << "pattern page"; }
    common::PatternChangeTracker Changes() const override { return changes; }
    void RestoreChanges(const common::PatternChangeTracker& earlier) override {
        log << "changes restored";
        changes = earlier;
    }
    void MarkPatternSaved() override { log << "saved"; }

    // Every read through this interface fails.
    std::optional<common::LoadedPattern> ReadLoaded(const QString&,
                                                    const common::PatternOptionValues&,
                                                    mainwin::ReadFailureReport) override {
        return std::nullopt;
    }
    // The log line tells a successful write from a failed one, and the pattern is kept only when
    // the write succeeds.
    bool Write(const QString& path, const common::Pattern& pattern) override {
        log << (writable ? "write " : "write failed ") + path;
        if (writable) written[path] = pattern;
        return writable;
    }
};

}  // namespace hx::test
