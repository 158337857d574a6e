// The shown pattern in the main window: its title and identity, the offer to save it, its
// change marks, and the source rows added to it.
#include <QFileInfo>

#include "common/pattern/PatternTextIo.h"
#include "mainwin/OptionChangeCheck.h"
#include "mainwin/OptionControls.h"
#include "mainwin/PatternFileAccess.h"
#include "mainwin/PatternLists.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/commands/PatternEditing.h"
#include "ui_TFrmMain.h"
#include "uishared/PathText.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin {

void TFrmMain::SetPatternTitle(const QString& path) {
    setWindowTitle(PatternTitle(path));
}

void TFrmMain::ShowTitle(const QString& title) {
    setWindowTitle(title);
}

SaveOfferResult TFrmMain::ConfirmSaveModifiedPattern(bool withoutAsking) {
    auto write = [this, withoutAsking] { return WriteShownPattern(!withoutAsking); };
    const SaveOffer offer{patternChanges_,     services_.store,  services_.dialogs, *this,
                          patternDisplayName_, std::move(write), withoutAsking};
    return hx::mainwin::ConfirmSaveModifiedPattern(offer);
}

bool TFrmMain::WriteShownPattern(bool mayAsk) {
    if (!state_.HasPatternFile() && (!mayAsk || !patternEditing_->files.NameShownPattern())) {
        host_->AddResultLine("バックアップパターンに名前がないため、保存しませんでした。");
        host_->FlushDisplay();
        return false;
    }
    return services_.patterns && services_.patterns->Write(state_.PatternPath(), CurrentPattern());
}

void TFrmMain::SetPatternIdentity(const QString& folder, const QString& name) {
    state_.PatternFolder = folder;
    state_.PatternName = name;
}

void TFrmMain::AddSourceItem(const QString& path) {
    common::SourceItemRow row;
    row.path = uishared::PathBytes(path);
    AddSourceItemWith(row);
}

void TFrmMain::AddSourceItemWith(const common::SourceItemRow& settings) {
    common::Pattern listed;
    listed.sources = ReadSourceRows(*ui_->ListView_main);
    common::SourceItemRow row = settings;
    row.checked = true;
    if (common::FindSourceRow(listed, row.path) >= 0) {
        WarnBeep();
        services_.dialogs.Message(
            this, uishared::PathText(row.path) + QStringLiteral(" は既に登録されてます。"));
        return;
    }
    AppendSourceRow(*ui_->ListView_main, row);
    MarkListsModified();
    UpdateRunActions();
}

void TFrmMain::MarkListsModified() {
    patternChanges_.MarkListsModified();
    SyncSaveCommand();
}

void TFrmMain::MarkOptionsModified() {
    patternChanges_.MarkOptionsModified();
    SyncSaveCommand();
}

void TFrmMain::CheckMarksClicked(bool exclusionList) {
    if (exclusionList) {
        patternChanges_.ExclusionListClicked(ReadOptionValues(*ui_));
    } else {
        patternChanges_.SourceListClicked(CurrentPattern());
    }
    SyncSaveCommand();
}

void TFrmMain::ShowPattern(const common::Pattern& pattern) {
    shown_->Show(pattern);
}

void TFrmMain::MarkPatternSaved() {
    patternChanges_.AfterSave(ReadOptionValues(*ui_));
    SyncSaveCommand();
}

void TFrmMain::OptionChangeCheck() {
    patternChanges_.OptionChangeCheck(ReadOptionValues(*ui_));
    SyncSaveCommand();
}

void TFrmMain::RestorePatternChanges(const common::PatternChangeTracker& changes) {
    patternChanges_ = changes;
    SyncSaveCommand();
}

void TFrmMain::SyncSaveCommand() {
    ui_->Action_pat_koshin->setEnabled(patternChanges_.saveCommandEnabled);
}

bool TFrmMain::LoadPatternIntoWindow(const QString& path) {
    const bool loaded = ReadPatternIntoWindow(path, ReadFailureReport::Box);
    // Every way a pattern comes in passes here: the run commands follow its lists at once,
    // not only at the window's next activation.
    UpdateRunActions();
    return loaded;
}

bool TFrmMain::LoadPatternIntoWindowForRun(const QString& path) {
    const bool loaded = ReadPatternIntoWindow(path, ReadFailureReport::Caller);
    UpdateRunActions();
    return loaded;
}

bool TFrmMain::ReadPatternIntoWindow(const QString& path, ReadFailureReport report) {
    if (!services_.patterns) return false;
    std::optional<common::LoadedPattern> loaded =
        services_.patterns->ReadLoaded(path, ReadOptionValues(*ui_), report);
    if (!loaded) return false;
    patternDisplayName_ = PatternDisplayName(path);
    ShowPattern(loaded->pattern);
    ShowDestinationFreeSpace();
    patternChanges_.AfterLoad(loaded->loadedSignature, loaded->pattern);
    SyncSaveCommand();
    if (std::optional<QString> text =
            unreadableSecrets_.AfterLoad(path, loaded->unreadableSecrets, RunInProgress())) {
        WarnBeep();
        services_.dialogs.Message(this, *text, uishared::BoxIcon::Warning);
    }
    return true;
}

bool TFrmMain::AddSourcesToPatternFile(const QString& patternPath, const QStringList& sources) {
    if (!services_.patterns) return false;
    // One read and one write for all of them, on the file's rows alone: the window shows the
    // pattern once a later step reads it, so a thousand paths cost a thousand rows, not a
    // thousand showings of a growing list.
    // A start-up pattern that is not there yet is made from the paths and the shown options; one
    // that is there but could not be read is never written over.
    std::optional<common::Pattern> pattern;
    if (QFileInfo(patternPath).exists() || QFileInfo(patternPath).isSymLink()) {
        pattern = services_.patterns->Read(patternPath, ReadOptionValues(*ui_));
        if (!pattern) return false;  // reported
    } else {
        pattern.emplace();
        pattern->options = ReadOptionValues(*ui_);
    }
    bool allSaved = true;
    std::vector<common::SourceItemRow> rows;
    const std::string file = uishared::PathBytes(patternPath);
    for (const QString& source : sources) {
        common::SourceItemRow row;
        row.path = uishared::PathBytes(source);
        // A path the file cannot hold is refused alone; the others are still saved.
        if (auto refused = common::CheckWritableLine(file, row.path)) {
            services_.dialogs.Message(this, QString::fromStdString(refused->message),
                                      uishared::BoxIcon::Error);
            allSaved = false;
            continue;
        }
        rows.push_back(std::move(row));
    }
    for (const std::string& duplicate : common::AddSourceItems(*pattern, std::move(rows))) {
        WarnBeep();
        services_.dialogs.Message(
            this, uishared::PathText(duplicate) + QStringLiteral(" は既に登録されてます。"));
    }
    return services_.patterns->Write(patternPath, *pattern) && allSaved;
}

}  // namespace hx::mainwin
