/*
 * Stands in for the window behind the outside and tool commands. Tests set plain members for what
 * the window reports: the selected rows, folders, browse result, window position, cancel and
 * options flags. Actions the commands take on the window, such as browsing, opening, searching,
 * showing properties, minimising and restoring, option and list updates, and closing, are appended
 * in order to `steps`. Row setters write the vectors directly, beeps are only counted, and the
 * sort key is handed out by reference so commands change it in place.
 */
#pragma once

#include <QFile>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include "common/settings/SettingsStore.h"
#include "mainwin/commands/OutsideView.h"
#include "tests/tools/RecordingToolHost.h"
#include "tests/uishared/ScriptedDialogs.h"
#include "uishared/ToolWindows.h"

namespace hx::test {

// The outside and tool commands' window, with no window: plain values for what it shows and
// one record, in order, of what the commands did to it.
struct FakeOutsideView : mainwin::commands::OutsideView {
    ScriptedDialogs dialogs;
    RecordingHelp help;
    QWidget owner;
    // Opened on SettingsStore::UserFolder(), not a temporary folder.
    common::SettingsStore store{common::SettingsStore::UserFolder()};
    QString dataFolder = "/data folder/";
    QString programFilesFolder = "/no such program folder/";
    std::optional<common::SourceItemRow> selectedSource;
    std::optional<common::DestinationRow> selectedDestination;
    std::optional<QString> browsed;  // what the browse dialog gives; none: cancelled
    std::vector<common::SourceItemRow> sources;
    std::vector<common::DestinationRow> destinations;
    uishared::ToolWindows tools;
    // Returned as is by Position().
    QPoint position{200, 150};
    bool optionsChanged = false, cancel = false;
    // Beeps are counted in `beeps`, not written to `steps`.
    int sortKey = 0, beeps = 0;
    // "browse <caption> <from start|at last|at folder>", "open <path or URL>", "search <folder>",
    // "properties <path>", and the window's own moves.
    QStringList steps;

    QWidget* Owner() override { return &owner; }
    uishared::DialogService& Dialogs() override { return dialogs; }
    void WarnBeep() override { ++beeps; }
    // The start folder decides the step text: no start gives " at last", an empty start gives "
    // from start", and anything else gives " at " and the folder. This wording differs from
    // FakeCommandView's log.
    std::optional<QString> BrowseFolder(const QString& caption,
                                        const std::optional<QString>& start) override {
        steps << "browse " + caption +
                     (!start             ? " at last"
                      : start->isEmpty() ? " from start"
                                         : " at " + *start);
        return browsed;
    }

    std::optional<common::SourceItemRow> SelectedSourceRow() const override {
        return selectedSource;
    }
    std::optional<common::DestinationRow> SelectedDestinationRow() const override {
        return selectedDestination;
    }

    // File URLs are recorded as their local path, other URLs as their full text, and every open
    // reports success.
    bool OpenUrl(const QUrl& url) override {
        steps << "open " + (url.isLocalFile() ? url.toLocalFile() : url.toString());
        return true;
    }
    void SearchIn(const QString& folder) override { steps << "search " + folder; }
    void ShowProperties(const QString& path) override { steps << "properties " + path; }

    common::SettingsStore& Store() override { return store; }
    QString DataFolder() const override { return dataFolder; }
    QString ProgramFilesFolder() const override { return programFilesFolder; }
    uishared::HelpService& Help() override { return help; }

    std::vector<common::SourceItemRow> SourceRows() const override { return sources; }
    std::vector<common::DestinationRow> DestinationRows() const override { return destinations; }
    void SetSourceRows(const std::vector<common::SourceItemRow>& rows) override { sources = rows; }
    void SetDestinationRows(const std::vector<common::DestinationRow>& rows) override {
        destinations = rows;
    }
    void AddSourceItem(const QString& path) override { steps << "add " + path; }
    void MarkListsModified() override { steps << "lists modified"; }
    void UpdateRunActions() override { steps << "run actions"; }
    // Returned by reference, so a command's change to the sort key stays in `sortKey`.
    int& SourceSortKey() override { return sortKey; }
    QString GenerationFolder() const override { return "/gen"; }

    bool CancelRequested() const override { return cancel; }
    void SetCancelRequested(bool on) override { cancel = on; }
    // The commands get no clip history file from this fake.
    QFile* ClipHistoryFile() override { return nullptr; }
    bool OptionsChanged() const override { return optionsChanged; }
    // Only ever sets the flag. Nothing in the fake clears it again.
    void SetOptionsChanged() override { optionsChanged = true; }

    const uishared::ToolWindows& Tools() const override { return tools; }
    QPoint Position() const override { return position; }
    void MinimizeForTool() override { steps << "minimise"; }
    void RestoreAfterTool() override { steps << "restore"; }
    void ApplyChangedOptions() override { steps << "apply options"; }
    void ShowDestinationFreeSpace() override { steps << "free space"; }

    // Both values are recorded, so a test sees when asking was turned off and back on around a
    // close.
    void SetCloseWithoutAsking(bool on) override {
        steps << (on ? "close without asking" : "close asking");
    }
    void Close() override { steps << "close"; }
};

}  // namespace hx::test
