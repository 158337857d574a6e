#include "mainwin/commands/PatternFileCommands.h"

#include "common/pattern/Pattern.h"
#include "common/pattern/PatternDate.h"
#include "common/pattern/PatternOptionValues.h"
#include "common/settings/BehaviourSettings.h"
#include "common/settings/SettingsStore.h"
#include "mainwin/PatternFileAccess.h"
#include "mainwin/StartupSequence.h"
#include "mainwin/commands/HistoryMenu.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::commands {

std::optional<PatternFileParts> PatternFileCommands::ChooseSaveFile(const QString& title,
                                                                    bool forNewPattern) {
    uishared::FileRequest request;
    request.owner = boxes_.Owner();
    request.title = title;
    request.folder = context_.state.PatternFolder;
    request.filter = QStringLiteral("Hozonix2000パターンファイル (*.hxp)");
    request.defaultSuffix = QStringLiteral("dat");
    if (forNewPattern) request.acceptText = QStringLiteral("作成");
    const QString chosen = boxes_.Dialogs().ChooseSaveFile(request);
    if (chosen.isEmpty()) return std::nullopt;
    std::optional<PatternFileParts> parts = SplitPatternFile(chosen);
    if (!parts) {
        boxes_.Dialogs().Message(boxes_.Owner(),
                                 chosen + QStringLiteral("\nパターンファイルの名前がありません。"),
                                 uishared::BoxIcon::Error);
    }
    return parts;
}

bool PatternFileCommands::OfferToSave() {
    return file_.OfferToSave() != SaveOfferResult::SaveFailed;
}

bool PatternFileCommands::TakeOver(const PatternFileParts& parts) {
    // Nothing of the shown pattern's name changes when its file cannot be had.
    if (std::optional<QString> failure = EnsurePatternFile(parts.path())) {
        boxes_.Dialogs().Message(boxes_.Owner(), *failure, uishared::BoxIcon::Error);
        return false;
    }
    ShowIdentity(parts);
    return true;
}

void PatternFileCommands::ShowIdentity(const PatternFileParts& parts) {
    context_.state.PatternFolder = parts.folder;
    context_.state.PatternName = parts.name;
    context_.state.PatternChosen = true;
    file_.ShowPatternTitle(parts.path());
}

PatternFileParts PatternFileCommands::Shown() const {
    return {context_.state.PatternFolder, context_.state.PatternName};
}

bool PatternFileCommands::Read(const QString& path, const PatternFileParts& before,
                               bool resetFirst) {
    const common::PatternOptionValues shown = context_.shown.options;
    const common::PatternChangeTracker changes = file_.Changes();
    if (resetFirst) ResetOptions();
    if (file_.LoadPattern(path)) return true;
    if (resetFirst) {
        // Showing the options again clears their change mark but not the save command.
        file_.ShowOptions(shown);
        file_.RestoreChanges(changes);
    }
    context_.state.PatternFolder = before.folder;
    context_.state.PatternName = before.name;
    file_.ShowPatternTitle(before.path());
    return false;
}

void PatternFileCommands::ResetOptions() {
    if (context_.store.ReadBool(common::behaviour::kNewPatOpt, false)) return;
    file_.ShowOptions(common::ResetPatternOptions(common::LocalNow()));
}

void PatternFileCommands::NewPattern() {
    std::optional<PatternFileParts> parts =
        ChooseSaveFile(QStringLiteral("パターンファイル新規作成"), true);
    // The new pattern replaces the shown one: its changes are offered for saving first.
    if (!parts || !OfferToSave()) return;
    const PatternFileParts before = Shown();
    if (!TakeOver(*parts)) return;
    history_.AddCurrent();
    // The reset belongs to the new pattern: after a failed read the old one is still shown,
    // and reset options would be saved over its file.
    if (Read(parts->path(), before)) ResetOptions();
}

void PatternFileCommands::OpenPattern() {
    uishared::FileRequest request;
    request.owner = boxes_.Owner();
    request.title = QStringLiteral("パターンファイルを開く");
    request.folder = context_.state.PatternFolder;
    request.filter = QStringLiteral("パターンファイル (*.hxp)");
    const QStringList chosen = boxes_.Dialogs().ChooseOpenFiles(request);
    if (chosen.isEmpty()) return;
    file_.ShowPatternPage();
    if (!OfferToSave()) return;
    const QString path = chosen.front();
    std::optional<PatternFileParts> parts = SplitPatternFile(path);
    if (!parts) return;
    const PatternFileParts before = Shown();
    ShowIdentity(*parts);
    history_.AddCurrent();
    Read(path, before, true);
}

bool PatternFileCommands::OpenHistoryPattern(const QString& path) {
    file_.ShowPatternPage();
    if (!OfferToSave()) return false;
    std::optional<PatternFileParts> parts = SplitPatternFile(path);
    if (!parts) return false;
    const PatternFileParts before = Shown();
    // As the open command, this sets `PatternChosen`: a chosen pattern is read again, not
    // emptied, at the next activation.
    ShowIdentity(*parts);
    Read(path, before);
    return true;
}

void PatternFileCommands::WriteShown() {
    PatternFileAccess* files = context_.files;
    // A failed write was reported; the pattern stays marked as changed. The write gets its
    // own copy: a box it shows lets the window's events run.
    if (files && files->Write(context_.state.PatternPath(), common::Pattern(context_.shown))) {
        file_.MarkPatternSaved();
    }
}

void PatternFileCommands::Save() {
    // Without a file of its own there is nothing to overwrite: the user names one.
    if (!context_.state.HasPatternFile()) {
        SaveAs();
        return;
    }
    WriteShown();
}

void PatternFileCommands::SaveAs() {
    if (NameShownPattern()) WriteShown();
}

bool PatternFileCommands::NameShownPattern() {
    std::optional<PatternFileParts> parts =
        ChooseSaveFile(QStringLiteral("パターンファイルに名前を付けて保存"), false);
    return parts && TakeOver(*parts);
}

}  // namespace hx::mainwin::commands
