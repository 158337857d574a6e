#pragma once

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QTreeWidget>
#include <array>
#include <string>

#include "mainwin/commands/PatternEditing.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/support/TempDir.h"
#include "uishared/PathText.h"
#include "uishared/folderdlg/FolderBrowseDialog.h"

namespace hx::test {

// A main window over a fresh store, with pattern files in a temporary folder.
struct PatternEditingFixture : MainWindowFixture {
    TempDir dir;
    std::unique_ptr<mainwin::TFrmMain> window;

    Ui::TFrmMain& ui() { return window->ui(); }
    mainwin::commands::PatternEditing& editing() { return window->PatternEditing(); }

    // A pattern whose sources are `sources`, with the note `memo`.
    static common::Pattern PatternOf(std::vector<std::string> sources, std::string memo = "") {
        common::Pattern pattern;
        for (std::string& path : sources) {
            common::SourceItemRow row;
            row.path = std::move(path);
            pattern.sources.push_back(std::move(row));
        }
        pattern.options.memo = std::move(memo);
        return pattern;
    }

    // Writes `pattern` to `name` in the folder; its full path.
    QString Pattern(const std::string& name, const common::Pattern& pattern = PatternOf({"/a"})) {
        const std::string path = dir / name;
        WritePattern(path, pattern);
        return QString::fromStdString(path);
    }

    QString Path(const std::string& name) const { return QString::fromStdString(dir / name); }

    void StoreHistory(const std::array<QString, 5>& list) {
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(
                store.WriteText("History", "Level" + std::to_string(i + 1), list[i].toStdString())
                    .ok());
        }
    }

    // Level1 to Level5 as the store reads them back from its file.
    std::array<QString, 5> StoredHistory() const {
        std::array<QString, 5> list;
        for (int i = 0; i < 5; ++i)
            list[i] = QString::fromStdString(
                store.ReadText("History", "Level" + std::to_string(i + 1), ""));
        return list;
    }

    std::array<QAction*, 5> LevelActions() {
        return {ui().Action_level1, ui().Action_level2, ui().Action_level3, ui().Action_level4,
                ui().Action_level5};
    }

    // Every folder-browse dialog chooses `folder`; `caption` gets the dialog's caption.
    void ChooseInBrowseDialog(const QString& folder, QString& caption) {
        dialogs.onModal = [folder, &caption](QDialog& dialog) {
            auto& browse = dynamic_cast<uishared::FolderBrowseDialog&>(dialog);
            caption = browse.findChild<QLabel*>()->text();
            browse.SelectFolder(folder);
            return int(QDialog::Accepted);
        };
    }

    QStringList SourcePaths() {
        QStringList paths;
        for (int i = 0; i < ui().ListView_main->topLevelItemCount(); ++i)
            paths << ui().ListView_main->topLevelItem(i)->text(0);
        return paths;
    }
};

}  // namespace hx::test
