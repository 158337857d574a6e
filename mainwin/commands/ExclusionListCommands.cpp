/*
 * Handles the exclusion list buttons. Each add goes through Add, which turns away an exact
 * duplicate with a beep and a message. Each change that takes effect marks the pattern's options
 * as modified.
 */
#include "mainwin/commands/ExclusionListCommands.h"

#include "mainwin/commands/CommandView.h"
#include "mainwin/commands/ConfirmDeletion.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::commands {

void ExclusionListCommands::Add(const QString& path) {
    if (list_.HasExclusion(path)) {
        boxes_.WarnBeep();
        boxes_.Dialogs().Message(boxes_.Owner(),
                                 path + QStringLiteral("　は既に登録されています。"));
        return;
    }
    list_.AppendExclusion(path);
    marks_.MarkOptionsModified();
}

void ExclusionListCommands::AddFiles() {
    uishared::FileRequest request;
    request.owner = boxes_.Owner();
    request.title = QStringLiteral("バックアップ除外ファイル指定");
    request.filter = QStringLiteral("すべてのファイル (*)");
    request.acceptText = QStringLiteral("除外設定");
    request.multiple = true;
    // Each chosen file is checked on its own, so a duplicate in a multiple selection skips only
    // that file, with its own message. Cancelling adds nothing.
    for (const QString& path : boxes_.Dialogs().ChooseOpenFiles(request))
        Add(path);
}

void ExclusionListCommands::AddFolder() {
    if (std::optional<QString> folder =
            boxes_.BrowseFolder(QStringLiteral("除外するフォルダを指定"), std::nullopt)) {
        Add(*folder);
    }
}

void ExclusionListCommands::Delete() {
    // If no row is selected, nothing is removed and the pattern is not marked.
    if (list_.RemoveSelectedExclusion()) marks_.MarkOptionsModified();
}

void ExclusionListCommands::Empty() {
    if (!ConfirmDeletion(boxes_, QStringLiteral("除外リストが全クリアされます。よろしいですか？")))
        return;
    list_.ClearExclusions();
    marks_.MarkOptionsModified();
}

}  // namespace hx::mainwin::commands
