// Creating, opening and saving pattern files from the main window.
#include <QDir>
#include <QFileInfo>

#include "mainwin/OptionControls.h"
#include "tests/mainwin/commands/PatternEditingFixture.h"

namespace hx::mainwin::commands {
namespace {

class PatternFileTest : public test::PatternEditingFixture {
protected:
    // The window showing shown.hxp (source "/shown", note "shown"), unchanged since read.
    void ShowFirstPattern() {
        window = MakeWindow();
        const QString path = Pattern("shown.hxp", PatternOf({"/shown"}, "shown"));
        // Path("") is the temporary folder; the identity takes the name without extension.
        window->SetPatternIdentity(Path(""), "shown");
        ASSERT_TRUE(window->LoadPatternIntoWindow(path));
        window->SetPatternTitle(path);
    }
    QString Memo() { return ui().Edit_Memo->text(); }
};

// One row of the new and save-as table; `name`, `sources` and `memo` describe the window after the
// command.
struct NameCase {
    const char* what;
    bool saveAs;        // else the new command
    const char* typed;  // in the dialog, which adds ".dat" to a name without extension
    bool existing;      // the file already holds the pattern "/old", note "old"
    // The NewPatOpt setting: when true, the new command keeps the options already shown (memo
    // "shown"); when false, they are reset.
    bool newPatOpt;
    const char* name;              // the pattern's name afterwards
    std::vector<QString> sources;  // shown afterwards
    const char* memo;              // shown afterwards
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.what;
}

class NameTable : public PatternFileTest, public ::testing::WithParamInterface<NameCase> {};

// The file always ends in ".hxp" after the pattern's name. A typed ".dat" or ".hxp" is dropped
// ("p.dat" and "p.hxp" both give p.hxp), while any other extension stays part of the name
// ("weekly.b" gives weekly.b.hxp).
TEST_P(NameTable, FileNameCaptionAndHistory) {
    const NameCase& c = GetParam();
    ShowFirstPattern();
    const std::string file = std::string(c.name) + ".hxp";
    if (c.existing) Pattern(file, PatternOf({"/old"}, "old"));
    // The existing bytes are kept so the check below can show the new command writes nothing to a
    // file it reads.
    const std::string before = c.existing ? test::ReadFile(dir / file) : "";
    ASSERT_TRUE(store.WriteBool("Settings", "NewPatOpt", c.newPatOpt).ok());
    // The fake dialog answers with the full typed path, so the suffix handling seen here is the
    // command's own.
    dialogs.saveFileAnswers.push_back(Path(c.typed));

    (c.saveAs ? ui().Action_pattern_save : ui().Action_pat_new)->trigger();

    // Exactly one file dialog, with the title, accept text, default suffix "dat" and filter below.
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const uishared::FileRequest& request = dialogs.fileRequests[0];
    EXPECT_EQ(request.title,
              c.saveAs ? "パターンファイルに名前を付けて保存" : "パターンファイル新規作成");
    EXPECT_EQ(request.acceptText, c.saveAs ? "" : "作成");
    EXPECT_EQ(request.defaultSuffix, "dat");
    EXPECT_EQ(request.filter, "Hozonix2000パターンファイル (*.hxp)");
    EXPECT_EQ(window->State().PatternName, c.name);
    EXPECT_EQ(window->State().PatternFolder, Path(""));
    EXPECT_TRUE(window->State().PatternChosen);
    EXPECT_EQ(window->windowTitle(), QString("Hozonix2000 - バックアップパターン(") + c.name + ")");
    // The folder holds only the pattern's file and shown.hxp, so no ".dat" file is ever made.
    QStringList expectedFiles{QString::fromStdString(file), "shown.hxp"};
    expectedFiles.sort();
    EXPECT_EQ(QDir(Path("")).entryList(QDir::Files, QDir::Name), expectedFiles)
        << "only the pattern's own file is made";
    EXPECT_EQ(SourcePaths(), QStringList(c.sources.begin(), c.sources.end()));
    EXPECT_EQ(Memo(), c.memo);
    EXPECT_TRUE(dialogs.boxes.empty());
    // Save as writes the shown sources and memo to the new file, clears the marks, disables
    // overwrite and leaves the history alone. New puts the file at the front of the history with
    // the first menu caption, and leaves an existing file's bytes unchanged.
    if (c.saveAs) {
        EXPECT_EQ(StoredHistory()[0], "") << "save as leaves the history";
        common::Pattern saved = ReadPattern(dir / file);
        ASSERT_EQ(saved.sources.size(), 1u);
        EXPECT_EQ(saved.sources[0].path, "/shown");
        EXPECT_EQ(saved.options.memo, "shown");
        EXPECT_FALSE(ui().Action_pat_koshin->isEnabled());
        EXPECT_FALSE(window->PatternChanges().Modified());
    } else {
        EXPECT_EQ(StoredHistory()[0], Path(file));
        EXPECT_EQ(test::ReadFile(dir / file), before) << "the new command writes nothing";
        EXPECT_EQ(ui().Action_level1->text(), HistoryCaption(1, Path(file)));
    }
}

// The "existing file" new case reads the file's sources ("/old") but not its memo, since options
// reset when NewPatOpt is false. Save as over an existing file replaces it with the shown pattern.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameTable,
    ::testing::Values(
        NameCase{"new p", false, "p", false, false, "p", {}, ""},
        NameCase{"new p.hxp", false, "p.hxp", false, false, "p", {}, ""},
        NameCase{"new p.dat", false, "p.dat", false, false, "p", {}, ""},
        NameCase{
            "new weekly.b keeps its name", false, "weekly.b", false, false, "weekly.b", {}, ""},
        NameCase{"new on an existing file: read, options reset",
                 false,
                 "old.dat",
                 true,
                 false,
                 "old",
                 {"/old"},
                 ""},
        NameCase{"new with NewPatOpt keeps the shown options",
                 false,
                 "p",
                 false,
                 true,
                 "p",
                 {},
                 "shown"},
        NameCase{"save as s", true, "s", false, false, "s", {"/shown"}, "shown"},
        NameCase{
            "save as weekly.b", true, "weekly.b", false, false, "weekly.b", {"/shown"}, "shown"},
        NameCase{"save as over an existing file",
                 true,
                 "old.hxp",
                 true,
                 false,
                 "old",
                 {"/shown"},
                 "shown"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// `saved` is true when the save ran, either after "Yes" or because Patsavechk skips the question.
struct OfferCase {
    const char* what;
    const char* command;  // "open", "history" or "new"
    bool patsavechk;
    uishared::BoxButton answer;
    bool saved;  // shown.hxp holds the added row afterwards
};

void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.what;
}

class OfferTable : public PatternFileTest, public ::testing::WithParamInterface<OfferCase> {};

// other.hxp is history entry 1, so the "history" command and the "open" command load the same
// file. The added row marks the shown pattern changed, and one answer is queued for the save
// question.
TEST_P(OfferTable, AChangedPatternIsOfferedForSaving) {
    const OfferCase& c = GetParam();
    const QString other = Pattern("other.hxp", PatternOf({"/other"}));
    StoreHistory({other, "", "", "", ""});
    ShowFirstPattern();
    ASSERT_TRUE(store.WriteBool("Settings", "Patsavechk", c.patsavechk).ok());
    window->AddSourceItem("/added");
    dialogs.answers.push_back(c.answer);

    const std::string command = c.command;
    if (command == "open") {
        dialogs.openFileAnswers.push_back({other});
        ui().Action_pat_kizon->trigger();
    } else if (command == "history") {
        ui().Action_level1->trigger();
    } else {
        dialogs.saveFileAnswers.push_back(Path("new"));
        ui().Action_pat_new->trigger();
    }

    // With Patsavechk set no question appears and the changed pattern is saved anyway, even though
    // "No" is queued; otherwise the question names the shown pattern.
    EXPECT_EQ(dialogs.texts(), c.patsavechk
                                   ? QStringList()
                                   : QStringList{"shownは更新されています。保存しますか？"});
    std::vector<std::string> saved;
    for (const auto& row : ReadPattern(dir / "shown.hxp").sources)
        saved.push_back(row.path);
    const std::vector<std::string> expected =
        c.saved ? std::vector<std::string>{"/shown", "/added"} : std::vector<std::string>{"/shown"};
    EXPECT_EQ(saved, expected);
    // Open and history show other.hxp's rows; new shows an empty list.
    EXPECT_EQ(SourcePaths(), command == "new" ? QStringList() : QStringList{"/other"});
    // Each command leaves the first tab shown.
    EXPECT_EQ(ui().PControl1->currentWidget(), ui().TSheet1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfferTable,
    ::testing::Values(OfferCase{"open, Yes", "open", false, uishared::BoxButton::Yes, true},
                      OfferCase{"open, No", "open", false, uishared::BoxButton::No, false},
                      OfferCase{"open, Patsavechk", "open", true, uishared::BoxButton::No, true},
                      OfferCase{"history, Yes", "history", false, uishared::BoxButton::Yes, true},
                      OfferCase{"history, No", "history", false, uishared::BoxButton::No, false},
                      OfferCase{"history, Patsavechk", "history", true, uishared::BoxButton::No,
                                true},
                      OfferCase{"new, Yes", "new", false, uishared::BoxButton::Yes, true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Overwrite is enabled only while the pattern has changes and is bound to Ctrl+S. Saving writes
// both rows and clears the marks.
TEST_F(PatternFileTest, OverwriteSaveWritesTheShownPatternAndClearsTheMarks) {
    ShowFirstPattern();
    EXPECT_FALSE(ui().Action_pat_koshin->isEnabled());
    window->AddSourceItem("/added");
    ASSERT_TRUE(ui().Action_pat_koshin->isEnabled());
    EXPECT_EQ(ui().Action_pat_koshin->shortcut(), QKeySequence("Ctrl+S"));
    ui().Action_pat_koshin->trigger();
    EXPECT_EQ(ReadPattern(dir / "shown.hxp").sources.size(), 2u);
    EXPECT_FALSE(ui().Action_pat_koshin->isEnabled());
    EXPECT_FALSE(window->PatternChanges().Modified());
}

// Three failures, each adding one box and leaving the name and title as they were. First, new in a
// folder that does not exist reports the path with ".hxp" added and writes no history. Second,
// opening a folder leaves the shown rows and memo untouched.
TEST_F(PatternFileTest, FilesThatCannotBeMadeReadOrWrittenChangeNothing) {
    ShowFirstPattern();
    const QString title = window->windowTitle();

    dialogs.saveFileAnswers.push_back(Path("missing/p"));  // a folder that does not exist
    ui().Action_pat_new->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].icon, uishared::BoxIcon::Error);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(Path("missing/p.hxp") + "\n"));
    EXPECT_EQ(window->State().PatternName, "shown");
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_EQ(StoredHistory()[0], "");

    const QString folder = Path("folder.hxp");  // cannot be read as a pattern
    QDir().mkpath(folder);
    dialogs.openFileAnswers.push_back({folder});
    ui().Action_pat_kizon->trigger();
    EXPECT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(window->State().PatternName, "shown");
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_EQ(SourcePaths(), QStringList{"/shown"});
    EXPECT_EQ(Memo(), "shown");

    // The shown pattern's file turned into a folder: the save fails and the marks stay.
    window->AddSourceItem("/added");
    // The identity now points at folder.hxp, which is a directory, so the overwrite save fails and
    // keeps the changed mark and the enabled command.
    window->SetPatternIdentity(Path(""), "folder");
    ui().Action_pat_koshin->trigger();
    EXPECT_EQ(dialogs.boxes.size(), 3u);
    EXPECT_TRUE(ui().Action_pat_koshin->isEnabled());
    EXPECT_TRUE(window->PatternChanges().ListsModified);
}

// A broken file reached by new or by open leaves the shown pattern, its marks and the overwrite
// command's state as they were.
TEST_F(PatternFileTest, AFileThatCannotBeReadLeavesTheShownPatternAsItWas) {
    const struct {
        const char* what;
        bool changed;  // the shown pattern has an unsaved row and note
        bool open;     // else the new command
    } cases[] = {
        {"new, unchanged", false, false},
        {"new, changed", true, false},
        {"open, unchanged", false, true},
        {"open, changed", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.boxes.clear();
        ShowFirstPattern();
        if (c.changed) {
            window->AddSourceItem("/added");
            ui().Edit_Memo->setText("edited");
        }
        const std::string shownFile = test::ReadFile(dir / "shown.hxp");
        test::WriteFile(dir / "broken.hxp", "not a pattern\r\n");
        const QString title = window->windowTitle();
        const common::Pattern shown = window->CurrentPattern();
        const common::PatternChangeTracker marks = window->PatternChanges();
        // Used only when the pattern was changed: the save question answered "No" becomes the
        // first box and the error the second, hence 2 boxes rather than 1.
        dialogs.answers = {uishared::BoxButton::No};  // to the save question of a changed pattern
        if (c.open) {
            dialogs.openFileAnswers.push_back({Path("broken.hxp")});
            ui().Action_pat_kizon->trigger();
        } else {
            dialogs.saveFileAnswers.push_back(Path("broken.hxp"));
            ui().Action_pat_new->trigger();
        }

        ASSERT_EQ(dialogs.boxes.size(), c.changed ? 2u : 1u);
        EXPECT_EQ(dialogs.boxes.back().icon, uishared::BoxIcon::Error);
        EXPECT_EQ(window->State().PatternName, "shown");
        EXPECT_EQ(window->windowTitle(), title);
        EXPECT_EQ(window->CurrentPattern(), shown);
        EXPECT_EQ(window->PatternChanges().ListsModified, marks.ListsModified);
        EXPECT_EQ(window->PatternChanges().OptionsModified, marks.OptionsModified);
        EXPECT_EQ(ui().Action_pat_koshin->isEnabled(), marks.saveCommandEnabled);

        // The next save writes what is shown to the shown pattern's file, and nothing else.
        ui().Action_pat_koshin->trigger();
        // The broken file is never written. A changed pattern saves the edited memo to shown.hxp,
        // and an unchanged one leaves that file byte for byte as it was.
        EXPECT_EQ(test::ReadFile(dir / "broken.hxp"), "not a pattern\r\n");
        if (c.changed) {
            EXPECT_EQ(ReadPattern(dir / "shown.hxp").options.memo, "edited");
        } else {
            EXPECT_EQ(test::ReadFile(dir / "shown.hxp"), shownFile);
        }
    }
}

}  // namespace
}  // namespace hx::mainwin::commands
