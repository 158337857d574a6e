/*
 * Tests the helpers behind the backup-list entry form. JoinTarget and SplitTarget build a backup
 * target from a folder and a file and take it apart again. CheckEntryFields reports the first
 * failed field check under the Add and the Update command. EntryFromFields turns the form's fields
 * into a DatabaseEntry. The table-driven cases each start from Complete() and change one thing, so
 * any problem found comes from that change alone.
 */
#include <gtest/gtest.h>

#include "sqltool/EntryChecks.h"
#include "sqltool/TargetPath.h"

namespace hx::sqltool {
namespace {

// The separator added follows the folder's kind: backslash for drive, UNC and backslashed folders,
// slash for slash folders. A root such as "C:\" or "/" gets none. A folder that already ends in a
// backslash still gets one, so "D:\bak\" gives "D:\bak\\db.bak". The split then hands back
// "D:\bak\", so a click reloads the folder exactly as typed.
TEST(TargetPath, JoinsAndSplitsByTheFolderKind) {
    struct Case {
        const char* folder;
        const char* file;
        const char* target;
        const char* splitFolder;  // the folder a click loads back
    };
    const Case cases[] = {
        {"C:\\", "db.bak", "C:\\db.bak", "C:\\"},
        {"D:\\bak", "db.bak", "D:\\bak\\db.bak", "D:\\bak"},
        {"D:\\bak\\", "db.bak", "D:\\bak\\\\db.bak", "D:\\bak\\"},
        {"/bk", "db.bak", "/bk/db.bak", "/bk"},
        {"/", "db.bak", "/db.bak", "/"},
        {"\\\\srv\\share", "転.bak", "\\\\srv\\share\\転.bak", "\\\\srv\\share"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinTarget(c.folder, c.file), c.target) << c.folder;
        EXPECT_EQ(SplitTarget(c.target), (TargetParts{c.splitFolder, c.file})) << c.target;
    }
    // A target with no separator at all splits into an empty folder and the whole text as the
    // file.
    EXPECT_EQ(SplitTarget("db.bak"), (TargetParts{"", "db.bak"}));
}

// Fields that pass every check, in the order name, folder, file, disk flag, output state, tape
// rewind and expiry check.
EntryFields Complete() {
    return {"db", "D:\\bak", "db.bak", true, "既存のメディアに上書き", "しない", "しない"};
}

// Message and focus are the same for both commands, but the kind differs. Under Add every problem
// is a Confirmation. Under Update the name, choice and name control-character problems are Errors,
// while the folder and file problems stay Confirmations.
TEST(EntryChecks, FirstFailedCheckGivesMessageKindAndFocus) {
    using K = ProblemKind;
    using F = EntryField;
    struct Case {
        const char* what;
        std::function<void(EntryFields&)> change;
        const char* message;
        K addKind;
        K updateKind;
        F focus;
    };
    const Case cases[] = {
        {"blank name", [](EntryFields& f) { f.name = "  "; },
         "データベース名が設定されていません。", K::Confirmation, K::Error, F::Name},
        {"name and folder empty",
         [](EntryFields& f) {
             f.name.clear();
             f.folder.clear();
         },
         "データベース名が設定されていません。", K::Confirmation, K::Error, F::Name},
        {"no folder", [](EntryFields& f) { f.folder = " "; }, "保存場所が設定されていません。",
         K::Confirmation, K::Confirmation, F::Folder},
        {"no file for disk", [](EntryFields& f) { f.file.clear(); },
         "保存ファイル名が設定されていません。", K::Confirmation, K::Confirmation, F::File},
        {"no output choice", [](EntryFields& f) { f.outputState.clear(); },
         "出力状態が選択されていません。", K::Confirmation, K::Error, F::OutputState},
        {"no rewind choice", [](EntryFields& f) { f.tapeRewind.clear(); },
         "テープの巻き戻しが選択されていません。", K::Confirmation, K::Error, F::TapeRewind},
        {"no expiry choice", [](EntryFields& f) { f.expiryCheck.clear(); },
         "失効日と名前の確認が選択されていません。", K::Confirmation, K::Error, F::ExpiryCheck},
        {"line break in the name", [](EntryFields& f) { f.name = "db\nGO"; },
         "制御文字は使用できません。", K::Confirmation, K::Error, F::Name},
        {"tab in the folder", [](EntryFields& f) { f.folder = "D:\\\tbak"; },
         "制御文字は使用できません。", K::Confirmation, K::Confirmation, F::Folder},
        {"CR in the file name", [](EntryFields& f) { f.file = "db\r.bak"; },
         "制御文字は使用できません。", K::Confirmation, K::Confirmation, F::File},
    };
    // Both commands must report a problem; the ASSERT guards the dereferences below.
    for (const Case& c : cases) {
        EntryFields fields = Complete();
        c.change(fields);
        const auto add = CheckEntryFields(fields, EntryCommand::Add);
        const auto update = CheckEntryFields(fields, EntryCommand::Update);
        ASSERT_TRUE(add && update) << c.what;
        EXPECT_EQ(*add, (EntryProblem{c.message, c.addKind, c.focus})) << c.what;
        EXPECT_EQ(*update, (EntryProblem{c.message, c.updateKind, c.focus})) << c.what;
    }
}

// With disk false an empty file passes the checks, and the entry stores "TAPE" with the folder
// alone as its target. A name with outer blanks passes the blank check, but it is stored
// untrimmed.
TEST(EntryChecks, TapeNeedsNoFileAndBlanksAreKept) {
    EntryFields tape = Complete();
    tape.disk = false;
    tape.folder = "\\\\.\\TAPE0";
    tape.file.clear();
    EXPECT_FALSE(CheckEntryFields(tape, EntryCommand::Add));
    EXPECT_EQ(EntryFromFields(tape), (DatabaseEntry{true, "db", "TAPE", "\\\\.\\TAPE0",
                                                    "既存のメディアに上書き", "しない", "しない"}));

    EntryFields blanks = Complete();
    blanks.name = " db ";
    EXPECT_FALSE(CheckEntryFields(blanks, EntryCommand::Add));
    EXPECT_EQ(EntryFromFields(blanks).name, " db ");
    // The disk target is the JoinTarget of folder and file.
    EXPECT_EQ(EntryFromFields(blanks).target, "D:\\bak\\db.bak");
}

}  // namespace
}  // namespace hx::sqltool
