// The recent-pattern history with no window: the store, the menu entries and the opening.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "mainwin/commands/HistoryMenu.h"
#include "tests/mainwin/commands/FakeCommandView.h"

namespace hx::mainwin::commands {
namespace {

struct HistoryFixture {
    test::FakeCommandView view;
    QStringList opened;
    bool opens = true;  // what opening a pattern says
    HistoryMenu history{view.Context(), view, view, [this](const QString& path) {
                            opened << path;
                            return opens;
                        }};

    // Files a to e, stored as the history in that order, and shown in the menu.
    HistoryFixture() {
        HistoryList list;
        for (int i = 0; i < kHistorySize; ++i) {
            list[i] = File(char('a' + i));
            test::WriteFile(list[i].toStdString(), "");
        }
        EXPECT_TRUE(WriteHistory(view.store, list).ok());
        history.Refresh();
    }
    QString File(char letter) const { return view.Path(std::string(1, letter) + ".hxp"); }
    // The stored list, one letter per entry ("-" for none); the menu shows the same.
    std::string Stored() {
        const HistoryList stored = LoadHistory(view.store);
        EXPECT_EQ(stored, history.Entries());
        std::string letters;
        for (int i = 0; i < kHistorySize; ++i) {
            letters += stored[i].isEmpty() ? '-' : QFileInfo(stored[i]).fileName().at(0).toLatin1();
            EXPECT_EQ(view.menu[i], stored[i].isEmpty() ? "" : HistoryCaption(i + 1, stored[i]));
        }
        return letters;
    }
};

// The fake open callback records every path and returns `opens`, so "not opened" still logs an
// attempt while leaving the order as it was. Entry numbers count from 1: 0 and 6 fall outside the
// five entries, open nothing and change nothing. A gone file is not handed to the callback: its
// entry is dropped, later entries shift up, the last slot goes empty ("acde-"), and one box is
// logged.
TEST(HistoryMenuWithoutWindow, AnOpenedEntryMovesToTheFrontAndAGoneOneIsDropped) {
    const struct {
        const char* what;
        int entry;
        bool opens;
        const char* gone;  // the file removed before
        const char* stored;
        QStringList opened;
        QStringList log;
    } cases[] = {
        {"entry 3", 3, true, "", "cabde", {"c"}, {}},
        {"entry 1", 1, true, "", "abcde", {"a"}, {}},
        {"entry 3 not opened", 3, false, "", "abcde", {"c"}, {}},
        {"entry 0", 0, true, "", "abcde", {}, {}},
        {"entry 6", 6, true, "", "abcde", {}, {}},
        {"a gone file", 2, true, "b", "acde-", {}, {"box %1 は無効なパスです。"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture per case, so each case starts from the files a to e stored in that
        // order.
        HistoryFixture f;
        f.opens = c.opens;
        if (*c.gone) QFile::remove(f.File(*c.gone));
        f.history.OpenEntry(c.entry);
        EXPECT_EQ(f.Stored(), c.stored);
        QStringList opened;
        for (const QString& letter : c.opened)
            opened << f.File(letter.at(0).toLatin1());
        EXPECT_EQ(f.opened, opened);
        QStringList log;
        for (const QString& line : c.log)
            log << line.arg(f.File(*c.gone));
        EXPECT_EQ(f.view.log, log);
    }
}

// After Clear every slot is empty, so opening entry 1 reaches no file and no callback; the log
// holds only the line written by Clear itself.
TEST(HistoryMenuWithoutWindow, AnEmptyEntryOpensNothing) {
    HistoryFixture f;
    f.history.Clear();
    f.history.OpenEntry(1);
    EXPECT_TRUE(f.opened.isEmpty());
    EXPECT_EQ(f.view.log, QStringList{"hide history"});
    EXPECT_EQ(f.Stored(), "-----");
}

// AddCurrent joins the folder and name into the same path as File('d'), so the existing fourth
// entry moves to the front instead of being stored twice ("dabce"). A path not yet listed then
// pushes the last entry, e, out ("xdabc").
TEST(HistoryMenuWithoutWindow, TheShownPatternGoesToTheFrontOnce) {
    HistoryFixture f;
    f.view.state.PatternFolder = f.view.Path("");
    f.view.state.PatternName = "d";
    f.history.AddCurrent();
    EXPECT_EQ(f.Stored(), "dabce");
    f.history.Add(f.File('x'));
    EXPECT_EQ(f.Stored(), "xdabc");
}

// A path with a line break is not added at all, so no entry is pushed out and the list stays
// "abcde".
TEST(HistoryMenuWithoutWindow, APathTheStoreCannotHoldLeavesTheList) {
    HistoryFixture f;
    f.history.Add(f.view.Path("new\nline.hxp"));
    EXPECT_EQ(f.Stored(), "abcde");
}

}  // namespace
}  // namespace hx::mainwin::commands
