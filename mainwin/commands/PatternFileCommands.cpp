#include "mainwin/commands/PatternFileCommands.h"

#include <QAction>

#include "common/pattern/PatternDate.h"
#include "common/pattern/PatternOptionValues.h"
#include "common/settings/BehaviourSettings.h"
#include "common/settings/SettingsStore.h"
#include "mainwin/OptionControls.h"
#include "mainwin/PatternFileAccess.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/commands/HistoryMenu.h"
#include "ui_TFrmMain.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::commands {

PatternFileCommands::PatternFileCommands(TFrmMain& window, HistoryMenu& history)
    : w_(window), history_(history) {
    Ui::TFrmMain& ui = w_.ui();
    QObject::connect(ui.Action_pat_new, &QAction::triggered, &w_, [this] { NewPattern(); });
    QObject::connect(ui.Action_pat_kizon, &QAction::triggered, &w_, [this] { OpenPattern(); });
    QObject::connect(ui.Action_pat_koshin, &QAction::triggered, &w_, [this] { Save(); });
    QObject::connect(ui.Action_pattern_save, &QAction::triggered, &w_, [this] { SaveAs(); });
}

std::optional<PatternFileParts> PatternFileCommands::ChooseSaveFile(const QString& title,
                                                                    bool forNewPattern) {
    uishared::FileRequest request;
    request.owner = &w_;
    request.title = title;
    request.folder = w_.State().PatternFolder;
    request.filter = QStringLiteral("Hozonix2000パターンファイル (*.hxp)");
    request.defaultSuffix = QStringLiteral("dat");
    if (forNewPattern) request.acceptText = QStringLiteral("作成");
    const QString chosen = w_.Services().dialogs.ChooseSaveFile(request);
    if (chosen.isEmpty()) return std::nullopt;
    std::optional<PatternFileParts> parts = SplitPatternFile(chosen);
    if (!parts) {
        w_.Services().dialogs.Message(
            &w_, chosen + QStringLiteral("\nパターンファイルの名前がありません。"),
            uishared::BoxIcon::Error);
    }
    return parts;
}

bool PatternFileCommands::OfferToSave() {
    return w_.ConfirmSaveModifiedPattern() != SaveOfferResult::SaveFailed;
}

bool PatternFileCommands::TakeOver(const PatternFileParts& parts) {
    // Nothing of the shown pattern's name changes when its file cannot be had.
    if (std::optional<QString> failure = EnsurePatternFile(parts.path())) {
        w_.Services().dialogs.Message(&w_, *failure, uishared::BoxIcon::Error);
        return false;
    }
    ShowIdentity(parts);
    return true;
}

void PatternFileCommands::ShowIdentity(const PatternFileParts& parts) {
    w_.SetPatternIdentity(parts.folder, parts.name);
    w_.SetPatternChosen(true);
    w_.SetPatternTitle(parts.path());
}

PatternFileParts PatternFileCommands::Shown() const {
    return {w_.State().PatternFolder, w_.State().PatternName};
}

bool PatternFileCommands::Read(const QString& path, const PatternFileParts& before,
                               bool resetFirst) {
    const common::PatternOptionValues shown = ReadOptionValues(w_.ui());
    const common::PatternChangeTracker changes = w_.PatternChanges();
    if (resetFirst) ResetOptions();
    if (w_.LoadPatternIntoWindow(path)) return true;
    if (resetFirst) {
        // Showing the options again clears their change mark but not the save command.
        ShowOptionValues(w_.ui(), shown);
        w_.RestorePatternChanges(changes);
    }
    w_.SetPatternIdentity(before.folder, before.name);
    w_.SetPatternTitle(before.path());
    return false;
}

void PatternFileCommands::ResetOptions() {
    if (w_.Services().store.ReadBool(common::behaviour::kNewPatOpt, false)) return;
    ShowOptionValues(w_.ui(), common::ResetPatternOptions(common::LocalNow()));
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
    request.owner = &w_;
    request.title = QStringLiteral("パターンファイルを開く");
    request.folder = w_.State().PatternFolder;
    request.filter = QStringLiteral("パターンファイル (*.hxp)");
    const QStringList chosen = w_.Services().dialogs.ChooseOpenFiles(request);
    if (chosen.isEmpty()) return;
    w_.ui().PControl1->setCurrentWidget(w_.ui().TSheet1);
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
    w_.ui().PControl1->setCurrentWidget(w_.ui().TSheet1);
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
    PatternFileAccess* files = w_.Services().patterns;
    // A failed write was reported; the pattern stays marked as changed.
    if (files && files->Write(w_.State().PatternPath(), w_.CurrentPattern())) {
        w_.MarkPatternSaved();
    }
}

void PatternFileCommands::Save() {
    // Without a file of its own there is nothing to overwrite: the user names one.
    if (!w_.State().HasPatternFile()) {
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
