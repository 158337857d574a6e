// The settings deletions over a window of plain values: the questions, the messages and the
// close, in order.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/settings/SettingDef.h"
#include "mainwin/commands/RegistryDeletion.h"
#include "tests/mainwin/commands/FakeOutsideView.h"
#include "tests/support/TempDir.h"

namespace hx::mainwin::commands {
namespace {

// The boxes' texts, each by a short name: "?" a question, "!" a success message.
QString Said(const QStringList& texts) {
    // Known texts are given short names. A text containing the write-failure phrase counts as
    // "store error", and any other text appears in full inside parentheses.
    const std::pair<QString, QString> names[] = {
        {"画面のサイズ情報を削除しますか？", "layout?"},
        {"画面のサイズ情報を削除しました。", "layout!"},
        {"Hozonix2000のレジストリ情報を削除しますか？", "all?"},
        {"Hozonix2000レジストリ情報を削除しました。", "all!"},
        {"Hozonix95/98/98Proレジストリ情報を削除しました。", "older!"},
    };
    QStringList said;
    for (const QString& text : texts) {
        QString name = text.contains("を書き込めません") ? "store error" : "(" + text + ")";
        for (const auto& [full, shortName] : names) {
            if (text == full) name = shortName;
        }
        said << name;
    }
    // For example, a question and its success message give "layout? | layout!".
    return said.join(" | ");
}

TEST(RegistryDeletionWithoutWindow, TheWindowClosesOnlyAfterAYesAndAWrittenStore) {
    using uishared::BoxButton;
    using Command = void (RegistryDeletion::*)();
    // Member pointers let one table drive all three commands.
    const Command layout = &RegistryDeletion::DeleteWindowLayout;
    const Command all = &RegistryDeletion::DeleteAllSettings;
    const Command older = &RegistryDeletion::DeleteOlderProductSettings;
    const struct {
        const char* name;
        Command command;
        BoxButton answer;
        bool writable;
        const char* said;
        int beeps;
        const char* steps;
        const char* kept;  // of the window layout and the older products' keys
    } cases[] = {
        {"layout, Yes", layout, BoxButton::Yes, true, "layout? | layout!", 2,
         "close without asking | close", "older"},
        {"layout, No", layout, BoxButton::No, true, "layout?", 1, "", "layout older"},
        {"layout, unwritable", layout, BoxButton::Yes, false, "layout?", 1,
         "close without asking | close asking", "layout older"},
        {"all, Yes", all, BoxButton::Yes, true, "all? | all!", 2, "close without asking | close",
         "older"},
        {"all, No", all, BoxButton::No, true, "all?", 1, "", "layout older"},
        {"older, no question", older, BoxButton::No, true, "older!", 1, "", "layout"},
        {"older, unwritable", older, BoxButton::Yes, false, "store error", 0, "", "layout older"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeOutsideView view;
        RegistryDeletion deletion(view, view, view);
        const std::string folder = view.store.folder();
        // A second store in the same folder, under the maker root, holds a key in the section
        // "Hozonix95" for the last command to remove.
        common::SettingsStore maker(folder, {}, std::string(common::kMakerRoot));
        ASSERT_TRUE(view.store.WriteText("Window", "MainHeight", "600").ok());
        ASSERT_TRUE(maker.WriteText("Hozonix95", "B", "1").ok());
        // Root is not stopped by a read-only folder; a folder in the way of the new store is.
        if (!c.writable) {
            test::MakeDirs(view.store.path() + ".new");
            // 0500 leaves the folder readable but not writable for the owner.
            ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
        }
        // One answer is queued. The older-product command asks nothing, so its answer is never
        // used.
        view.dialogs.answers = {c.answer};
        (deletion.*c.command)();
        // Permissions are restored and the blocking folder is removed before any check, so the
        // stores can be read and the temporary folder removed.
        ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
        std::filesystem::remove(view.store.path() + ".new");

        EXPECT_EQ(Said(view.dialogs.texts()), c.said);
        EXPECT_EQ(view.beeps, c.beeps);
        // A successful deletion logs "close without asking" then "close". A failed write in the
        // layout case ends in "close asking", and a No closes nothing.
        EXPECT_EQ(view.steps.join(" | "), c.steps);
        QStringList kept;
        // The default "gone" makes a deleted key read differently from the seeded values.
        if (view.store.ReadText("Window", "MainHeight", "gone") == "600") kept << "layout";
        if (maker.ReadText("Hozonix95", "B", "gone") == "1") kept << "older";
        EXPECT_EQ(kept.join(" "), c.kept);
        // Every box, question or message, must be owned by the view's owner widget.
        for (const uishared::BoxRequest& box : view.dialogs.boxes)
            EXPECT_EQ(box.owner, &view.owner);
    }
}

}  // namespace
}  // namespace hx::mainwin::commands
