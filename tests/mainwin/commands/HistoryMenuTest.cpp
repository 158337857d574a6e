// The recent-pattern history: its stored list, its commands and their captions.
#include <QDir>

#include "tests/mainwin/commands/PatternEditingFixture.h"

namespace hx::mainwin::commands {
namespace {

struct HistoryCase {
    const char* what;
    // "entry N" opens history entry N; "open F" opens file F with the open command.
    const char* action;
    const char* missing;   // a file of A to E that is gone before the action
    const char* expected;  // the stored list afterwards, one letter per entry, "-" for empty
    const char* message;   // the box shown, "" for none
};

void PrintTo(const HistoryCase& c, std::ostream* os) {
    *os << c.what;
}

// A to E stand for the stored entries; X, a (A in other case), U and K (outside the store's
// code page) and N (with a line break) for files outside the list.
class HistoryTable : public test::PatternEditingFixture,
                     public ::testing::WithParamInterface<HistoryCase> {
protected:
    static std::string Name(char letter) {
        switch (letter) {
            case 'U':
                return "\U0001F600.hxp";
            case 'K':
                return "한국패턴.hxp";
            case 'N':
                return "new\nline.hxp";
            case 'a':
                return "A.hxp";
            default:
                return std::string(1, char(std::tolower(letter))) + ".hxp";
        }
    }
    QString File(char letter) const { return Path(Name(letter)); }
};

TEST_P(HistoryTable, StoredListAndCommands) {
    const HistoryCase& c = GetParam();
    for (char letter : std::string("ABCDEXaUKN"))
        Pattern(Name(letter));
    StoreHistory({File('A'), File('B'), File('C'), File('D'), File('E')});
    if (*c.missing) QFile::remove(File(*c.missing));
    window = MakeWindow();

    const std::string action = c.action;
    if (action.starts_with("entry ")) {
        LevelActions()[action[6] - '1']->trigger();
    } else if (action.starts_with("open ")) {
        dialogs.openFileAnswers.push_back({File(action[5])});
        ui().Action_pat_kizon->trigger();
        EXPECT_EQ(window->windowTitle(), PatternTitle(File(action[5])));
    } else {
        ui().Action_pat_clear->trigger();
    }

    std::array<QString, 5> expected;
    for (int i = 0; i < 5; ++i)
        expected[i] = c.expected[i] == '-' ? QString() : File(c.expected[i]);
    EXPECT_EQ(StoredHistory(), expected);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(LevelActions()[i]->isVisible(), !expected[i].isEmpty()) << i + 1;
        if (!expected[i].isEmpty()) {
            EXPECT_EQ(LevelActions()[i]->text(), HistoryCaption(i + 1, expected[i]));
        }
    }
    EXPECT_EQ(editing().history.Entries(), expected);
    EXPECT_EQ(dialogs.texts().join('|'),
              c.message == std::string() ? QString() : File(*c.missing) + c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryTable,
    ::testing::Values(
        HistoryCase{"entry 3 moves to the front", "entry 3", "", "CABDE", ""},
        HistoryCase{"a new path drops the last", "open X", "", "XABCD", ""},
        HistoryCase{"entry 1 stays", "entry 1", "", "ABCDE", ""},
        HistoryCase{"a gone file is removed", "entry 2", "B", "ACDE-", " は無効なパスです。"},
        HistoryCase{"another case is another entry", "open a", "", "aABCD", ""},
        HistoryCase{"clear", "clear", "", "-----", ""},
        HistoryCase{"a path outside the store's code page", "open U", "", "UABCD", ""},
        HistoryCase{"a Korean name", "open K", "", "KABCD", ""},
        HistoryCase{"a path with a line break", "open N", "", "ABCDE", ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

class HistoryMenuTest : public test::PatternEditingFixture {};

TEST_F(HistoryMenuTest, CaptionsAndEntriesThatAreNoFiles) {
    const QString amp = Pattern("R&D.hxp");
    const QString folder = Path("folder.hxp");
    QDir().mkpath(folder);
    StoreHistory({amp, folder, "", "", ""});
    window = MakeWindow();

    // Shown at start, the "&" of a path doubled so that it shows and is no accelerator.
    EXPECT_EQ(ui().Action_level1->text(), "&1 " + Path("R&&D.hxp"));
    EXPECT_EQ(ui().Action_level2->text(), "&2 " + folder);
    EXPECT_FALSE(ui().Action_level3->isVisible());
    EXPECT_EQ(StoredHistory()[0], amp) << "the stored path keeps its single \"&\"";

    ui().Action_level2->trigger();  // a folder is no pattern file
    EXPECT_EQ(dialogs.texts(), QStringList{folder + " は無効なパスです。"});
    EXPECT_EQ(StoredHistory(), (std::array<QString, 5>{amp, "", "", "", ""}));
    EXPECT_FALSE(ui().Action_level2->isVisible());

    ui().Action_level1->trigger();
    EXPECT_EQ(window->windowTitle(), "Hozonix2000 - バックアップパターン(R&D)");
    EXPECT_TRUE(window->State().PatternChosen) << "a history entry is a chosen pattern";
    EXPECT_EQ(SourcePaths(), QStringList{"/a"});
}

}  // namespace
}  // namespace hx::mainwin::commands
