// Each reading of a pattern into the window shows its destination's free space and file system
// at once, not only after a run or a new choice of destination.
#include <QFileIconProvider>
#include <QImage>

#include "mainwin/MainWindowCommandView.h"
#include "platform/TextFile.h"
#include "tests/mainwin/run/BackupRunFixture.h"

namespace hx::mainwin::run {
namespace {

struct DestinationAtLoadTest : BackupRunTest {
    QStringList shown;  // the destination row's free space and file system when looked at

    void Look() {
        QTreeWidgetItem* row = window->ui().ListView_sub->topLevelItem(0);
        shown = row ? QStringList{row->text(1), row->text(2)} : QStringList{};
    }
};

TEST_F(DestinationAtLoadTest, EveryReadingFillsTheFreeSpaceAndTheFileSystem) {
    const struct {
        const char* what;
        std::function<void(DestinationAtLoadTest&)> load;
    } cases[] = {
        {"the first showing after the start",
         [](DestinationAtLoadTest& t) {
             t.window->FormActivate();
             t.Look();
         }},
        {"the recent-pattern menu",
         [](DestinationAtLoadTest& t) {
             t.window->ui().Action_level1->trigger();
             t.Look();
         }},
        {"the open dialog",
         [](DestinationAtLoadTest& t) {
             t.dialogs.openFileAnswers.push_back({QString::fromStdString(t.patternPath)});
             t.window->ui().Action_pat_kizon->trigger();
             t.Look();
         }},
        {"an entry of a continuous run, as it is backed up",
         [](DestinationAtLoadTest& t) { t.run->Run(t.window->CurrentPattern(), true); }},
    };
    WritePattern(patternPath, MakePattern());
    ASSERT_TRUE(store.WriteText("History", "Level1", patternPath).ok());
    ASSERT_TRUE(
        platform::WriteTextFile(DataPath("hx2000.pat"),
                                {"Hozonix2000 Pratice Succession File", "True", patternPath})
            .ok());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        session_ = &session;
        window = MakeWindow();
        window->StartUp(ParseCommandLine({}));
        ASSERT_EQ(window->ui().ListView_sub->topLevelItemCount(), 0) << "nothing read yet";
        backupItem = [this](engine::Engine&, const engine::BackupItemArgs&) { Look(); };
        InstallRun();
        c.load(*this);
        EXPECT_EQ(shown, (QStringList{"1,234,567 バイト", "vfat"}));
    }
}

// A destination is a folder, also while the run has still to make it: its row shows the
// folder icon from the moment it is there, not only when the window looks again.
TEST_F(DestinationAtLoadTest, ADestinationShowsAFolderBeforeItsFolderExists) {
    auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    const QFileIconProvider icons;
    const QImage folder = picture(icons.icon(QAbstractFileIconProvider::Folder));
    ASSERT_NE(folder, picture(icons.icon(QAbstractFileIconProvider::File)));
    common::Pattern pattern = MakePattern();
    pattern.destinations[0].path = dir / "not yet/dst";
    WritePattern(patternPath, pattern);
    ASSERT_TRUE(store.WriteText("History", "Level1", patternPath).ok());
    const struct {
        const char* what;
        std::function<void(DestinationAtLoadTest&)> show;
    } cases[] = {
        {"entered as the destination",
         [](DestinationAtLoadTest& t) {
             common::DestinationRow row;
             row.path = t.dir / "not yet/dst";
             t.window->CommandView().ShowDestination(row);
         }},
        {"read from the pattern file",
         [](DestinationAtLoadTest& t) { t.window->ui().Action_level1->trigger(); }},
        {"looked at again",
         [](DestinationAtLoadTest& t) {
             t.window->ui().Action_level1->trigger();
             t.window->RefreshListIcons();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window = MakeWindow();
        c.show(*this);
        QTreeWidgetItem* row = window->ui().ListView_sub->topLevelItem(0);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(picture(row->icon(0)), folder);
    }
}

}  // namespace
}  // namespace hx::mainwin::run
