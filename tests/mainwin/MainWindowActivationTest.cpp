/*
 * Tests what the main window does when it is shown or activated. FormActivate rereads the start-up
 * pattern file unless lists or options hold unsaved edits, and it applies the run command rules to
 * the lists. It also uses up the arm-at-start flag, reads the copy buffer and clock settings, and
 * fades in once. The fixture writes a pattern file, stores its path under Settings/PatFile and
 * starts a window from it. Each test then rewrites the file or edits the window before activating,
 * so any reread shows in the row counts.
 */
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <cstdio>
#include <functional>

#include "engine/RunState.h"
#include "mainwin/TFrmhide.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/support/TempDir.h"

namespace hx::mainwin {
namespace {

class MainWindowActivation : public test::MainWindowFixture {
protected:
    // patternPath is built from dir, so dir must stay declared first: members are initialised in
    // declaration order.
    test::TempDir dir;
    std::string patternPath = dir / "Work.hxp";

    // A pattern of `sources` sources named "/src/1" and so on, and `destinations` destinations.
    static common::Pattern Lists(int sources, int destinations) {
        // For example, Lists(2, 1) gives the sources /src/1 and /src/2 and the one destination
        // /dest/1.
        common::Pattern pattern;
        for (int i = 1; i <= sources; ++i) {
            common::SourceItemRow row;
            row.path = "/src/" + std::to_string(i);
            pattern.sources.push_back(row);
        }
        for (int i = 1; i <= destinations; ++i) {
            common::DestinationRow row;
            row.path = "/dest/" + std::to_string(i);
            pattern.destinations.push_back(row);
        }
        return pattern;
    }

    // A started window whose start-up pattern is `pattern`, saved at patternPath.
    std::unique_ptr<TFrmMain> StartedWindow(const common::Pattern& pattern) {
        // The file and the PatFile setting must exist before MakeWindow and StartUp, so that the
        // window finds the pattern.
        WritePattern(patternPath, pattern);
        EXPECT_TRUE(store.WriteText("Settings", "PatFile", patternPath).ok());
        auto window = MakeWindow();
        // The command line is empty. StartUp alone leaves the lists empty; the next test checks
        // this.
        window->StartUp(ParseCommandLine({}));
        return window;
    }

    static int Rows(QTreeWidget* list) { return list->topLevelItemCount(); }

    static void Focus(QWidget& widget) {
        widget.activateWindow();
        QApplication::processEvents();
        // processEvents lets the window system deliver the focus change. The expectation fails if
        // the focus request was not honoured.
        EXPECT_EQ(QGuiApplication::focusWindow(), widget.windowHandle());
    }
};

TEST_F(MainWindowActivation, FirstShowingLoadsThePattern) {
    auto window = StartedWindow(Lists(2, 1));
    EXPECT_EQ(Rows(window->ui().ListView_main), 0) << "the start-up needs no lists here";
    // The first showing activates the window, which reads the file: 2 sources and 1 destination.
    window->show();
    EXPECT_EQ(Rows(window->ui().ListView_main), 2);
    EXPECT_EQ(Rows(window->ui().ListView_sub), 1);
    EXPECT_TRUE(window->ui().Action_koushin->isEnabled());
    // The first activation also completes the fade, leaving full opacity.
    EXPECT_TRUE(window->Flags().FadeDone);
    EXPECT_EQ(window->windowOpacity(), 1.0);
}

// After the first showing the file gets a second source; each case moves the focus away and
// back, and the window shows the file again only when it activates.
TEST_F(MainWindowActivation, FocusChangesThatShowThePatternAgain) {
    // sourcesAfter is 2 only when the return of focus makes the window reread the 2-source file
    // written before the move.
    struct Case {
        const char* what;
        std::function<void(MainWindowActivation&, TFrmMain&)> away;
        int sourcesAfter;
    };
    const Case cases[] = {
        {"a modal dialog closes",
         [](MainWindowActivation&, TFrmMain& w) {
             // An application-modal child dialog: closing it returns focus, but the window does
             // not reread the file, so 1 source remains.
             QDialog dialog(&w);
             dialog.setWindowModality(Qt::ApplicationModal);
             dialog.show();
             Focus(dialog);
             dialog.close();
         },
         1},
        {"the security window closes",
         [](MainWindowActivation&, TFrmMain& w) {
             // Opening and closing the security window is followed by a reread, which gives the 2
             // sources now in the file.
             w.ui().Action_security->trigger();
             Focus(*w.SecurityWindow());
             w.SecurityWindow()->close();
         },
         2},
        {"the security window closes while a run is at work",
         [](MainWindowActivation& t, TFrmMain& w) {
             // With runBusy set, the window's RunBusy service reports a run at work, and the
             // reread is skipped.
             t.runBusy = true;
             w.ui().Action_security->trigger();
             Focus(*w.SecurityWindow());
             w.SecurityWindow()->close();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset on each pass, since the previous case may have set it.
        runBusy = false;
        auto window = StartedWindow(Lists(1, 1));
        window->show();
        Focus(*window);
        ASSERT_EQ(Rows(window->ui().ListView_main), 1);
        // The file is rewritten after the first showing, so only a later reread can show the
        // second source.
        WritePattern(patternPath, Lists(2, 1));
        c.away(*this, *window);
        Focus(*window);
        EXPECT_EQ(Rows(window->ui().ListView_main), c.sourcesAfter);
    }
}

TEST_F(MainWindowActivation, UnsavedEditsAreNotReplacedByTheFile) {
    auto window = StartedWindow(Lists(1, 1));
    window->show();
    WritePattern(patternPath, Lists(3, 1));
    // The added row marks the lists modified. The next activation therefore ignores the 3-source
    // file and keeps /src/1 and /added.
    window->AddSourceItem(QStringLiteral("/added"));
    ASSERT_TRUE(window->PatternChanges().ListsModified);
    window->FormActivate();
    ASSERT_EQ(Rows(window->ui().ListView_main), 2);
    EXPECT_EQ(window->ui().ListView_main->topLevelItem(1)->text(0), QStringLiteral("/added"));
}

TEST_F(MainWindowActivation, UnsavedOptionEditsAreNotReplacedEither) {
    auto window = StartedWindow(Lists(1, 1));
    window->show();
    WritePattern(patternPath, Lists(3, 1));
    window->ui().Edit_Memo->setText(QStringLiteral("memo"));
    // The memo edit is registered through OptionChangeCheck before OptionsModified is asserted.
    window->OptionChangeCheck();
    ASSERT_TRUE(window->PatternChanges().OptionsModified);
    window->FormActivate();
    EXPECT_EQ(Rows(window->ui().ListView_main), 1);
    EXPECT_EQ(window->ui().Edit_Memo->text(), QStringLiteral("memo"));
}

// The file is not read again over unsaved edits, but the run commands still follow the lists.
TEST_F(MainWindowActivation, UnsavedEditsKeepTheListsAndTheRunCommandRulesStillApply) {
    struct Case {
        const char* what;
        common::Pattern pattern;
        bool autoBackup;
        bool enabledAfter;
    };
    // Rule 1 disables both run commands when either list is empty. Rule 3 enables them for
    // complete lists. Rule 4 keeps them disabled when AutoBackup armed the update at start.
    const Case cases[] = {
        {"rule 1: sources without a destination", Lists(2, 0), false, false},
        {"rule 1: a destination without sources, kept while unsaved", Lists(0, 1), false, false},
        {"rule 3: complete, no automatic update at start", Lists(2, 1), false, true},
        {"rule 4: complete, armed at start", Lists(2, 1), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // AutoBackup decides whether start-up arms the automatic update; this is checked through
        // AutoUpdateArmedAtStart below.
        ASSERT_TRUE(store.WriteBool("Settings", "AutoBackup", c.autoBackup).ok());
        auto window = StartedWindow(c.pattern);
        // The pattern is loaded explicitly, so the lists hold it before the memo is edited.
        ASSERT_TRUE(window->LoadPatternIntoWindow(QString::fromStdString(patternPath)));
        const bool armed = window->State().AutoUpdateArmedAtStart;
        ASSERT_EQ(armed, c.autoBackup);
        window->ui().Edit_Memo->setText(QStringLiteral("memo"));
        ASSERT_TRUE(window->PatternChanges().OptionsModified);
        // A 3-source file would show if the window reread it. The row counts must stay at the
        // pattern's own sizes.
        WritePattern(patternPath, Lists(3, 1));
        // The commands are set opposite to the expected result, so the later checks prove that
        // FormActivate set them.
        window->ui().Action_koushin->setEnabled(!c.enabledAfter);
        window->ui().Action_jidou_koushin->setEnabled(!c.enabledAfter);

        window->FormActivate();
        EXPECT_EQ(Rows(window->ui().ListView_main), static_cast<int>(c.pattern.sources.size()));
        EXPECT_EQ(Rows(window->ui().ListView_sub), static_cast<int>(c.pattern.destinations.size()));
        EXPECT_EQ(window->ui().Edit_Memo->text(), QStringLiteral("memo"));
        EXPECT_EQ(window->ui().Action_koushin->isEnabled(), c.enabledAfter);
        EXPECT_EQ(window->ui().Action_jidou_koushin->isEnabled(), c.enabledAfter);
        // Armed or not, the flag ends false after one activation.
        EXPECT_FALSE(window->State().AutoUpdateArmedAtStart) << "used up, or never set";
    }
}

TEST_F(MainWindowActivation, WithoutAChosenPatternChangedOptionsEmptyBothLists) {
    // With no start-up there is no pattern path, so activation reads nothing. Only after
    // OptionsChanged is set does activation empty both lists and disable the run commands.
    auto window = MakeWindow();  // no start-up: no pattern chosen, no folder known
    window->ShowPattern(Lists(1, 1));
    // The lists count as saved, so the first activation treats them as unedited and only applies
    // the rules to them.
    window->MarkPatternSaved();  // shown, not edited
    window->ui().Action_koushin->setEnabled(false);
    window->FormActivate();
    EXPECT_EQ(Rows(window->ui().ListView_main), 1) << "auto-load with no pattern: nothing read";
    EXPECT_TRUE(window->ui().Action_koushin->isEnabled()) << "the lists' rules still apply";

    // Set directly on the flags; activation reads it but leaves it set.
    window->Flags().OptionsChanged = true;
    window->FormActivate();
    EXPECT_EQ(Rows(window->ui().ListView_main), 0);
    EXPECT_EQ(Rows(window->ui().ListView_sub), 0);
    EXPECT_FALSE(window->ui().Action_koushin->isEnabled());
    EXPECT_FALSE(window->ui().Action_jidou_koushin->isEnabled());
    EXPECT_TRUE(window->Flags().OptionsChanged) << "never cleared";
}

TEST_F(MainWindowActivation, RunCommandRules) {
    struct Case {
        const char* what;
        common::Pattern pattern;
        bool autoBackup;
        int sourcesAfter, destinationsAfter;
        bool enabledAfter;
    };
    // In these two patterns the one source or the one destination has an empty path. Activation
    // then empties both lists, giving 0 and 0.
    common::Pattern pathlessSource = Lists(1, 1);
    pathlessSource.sources[0].path.clear();
    common::Pattern pathlessDestination = Lists(1, 1);
    pathlessDestination.destinations[0].path.clear();
    const Case cases[] = {
        {"sources without a destination", Lists(2, 0), false, 2, 0, false},
        {"a destination without sources is removed", Lists(0, 1), false, 0, 0, false},
        {"the first source has no path", pathlessSource, false, 0, 0, false},
        {"the destination has no path", pathlessDestination, false, 0, 0, false},
        {"complete, no automatic update at start", Lists(2, 1), false, 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(store.WriteBool("Settings", "AutoBackup", c.autoBackup).ok());
        // Here the lists hold no unsaved edits. Activation rereads the file and then applies the
        // rules, so invalid lists are cleared rather than kept.
        auto window = StartedWindow(c.pattern);
        window->ui().Action_koushin->setEnabled(!c.enabledAfter);
        window->ui().Action_jidou_koushin->setEnabled(!c.enabledAfter);
        window->FormActivate();
        EXPECT_EQ(Rows(window->ui().ListView_main), c.sourcesAfter);
        EXPECT_EQ(Rows(window->ui().ListView_sub), c.destinationsAfter);
        EXPECT_EQ(window->ui().Action_koushin->isEnabled(), c.enabledAfter);
        EXPECT_EQ(window->ui().Action_jidou_koushin->isEnabled(), c.enabledAfter);
    }
}

TEST_F(MainWindowActivation, TheArmingAtStartIsUsedUpByTheFirstActivation) {
    ASSERT_TRUE(store.WriteBool("Settings", "AutoBackup", true).ok());
    // With AutoBackup on, start-up arms the automatic update.
    auto window = StartedWindow(Lists(1, 1));
    ASSERT_TRUE(window->State().AutoUpdateArmedAtStart);
    window->ui().Action_koushin->setEnabled(true);
    // Although Action_koushin was enabled, the first activation disables both run commands and
    // clears the arm flag.
    window->FormActivate();
    EXPECT_FALSE(window->ui().Action_koushin->isEnabled());
    EXPECT_FALSE(window->ui().Action_jidou_koushin->isEnabled());
    EXPECT_FALSE(window->State().AutoUpdateArmedAtStart);
    // From then on the commands are left as they are.
    window->ui().Action_koushin->setEnabled(true);
    // With the flag used up, Action_jidou_koushin stays disabled from the first activation.
    window->FormActivate();
    EXPECT_TRUE(window->ui().Action_koushin->isEnabled());
    EXPECT_FALSE(window->ui().Action_jidou_koushin->isEnabled());
}

TEST_F(MainWindowActivation, SettingsTakenIntoTheRunAndTheClock) {
    // Each pair is a Buff_IDX text and the CopyBufferSize expected after activation. The
    // non-numeric "x" gives the same 8192 as "7".
    const std::pair<const char*, int> cases[] = {
        {"2", 2048}, {"7", 8192}, {"3", 1024}, {"x", 8192}};
    // With Buff_flg on, the run uses a fixed copy buffer, which shows as FixedCopyBuffer.
    ASSERT_TRUE(store.WriteBool("Settings", "Buff_flg", true).ok());
    ASSERT_TRUE(store.WriteText("Settings", "RegH", "23").ok());
    ASSERT_TRUE(store.WriteText("Settings", "RegM", "05").ok());
    ASSERT_TRUE(store.WriteBool("Settings", "AccTime", true).ok());
    auto window = MakeWindow();
    // One window is activated again for each index, so activation must reread Buff_IDX every time.
    for (auto [index, size] : cases) {
        ASSERT_TRUE(store.WriteText("Settings", "Buff_IDX", index).ok());
        window->FormActivate();
        EXPECT_TRUE(window->Host().Run().FixedCopyBuffer);
        EXPECT_EQ(window->Host().Run().CopyBufferSize, size) << index;
    }
    // RegH "23" and RegM "05" are joined into the clock run time "23:05", and AccTime enables it.
    EXPECT_EQ(window->State().ClockRunTime, QStringLiteral("23:05"));
    EXPECT_TRUE(window->State().ClockRunEnabled);
}

TEST_F(MainWindowActivation, WithoutTheFadeSettingsTheWindowIsOpaqueAtOnce) {
    // With BootAnim off there is no fade: the first activation sets the opacity straight to 1.
    ASSERT_TRUE(store.WriteBool("Settings", "BootAnim", false).ok());
    auto window = MakeWindow();
    window->setWindowOpacity(0.5);
    window->FormActivate();
    EXPECT_EQ(window->windowOpacity(), 1.0);
    EXPECT_TRUE(window->Flags().FadeDone);
    // FadeDone stays set, so the second activation leaves the hand-set 0.5 opacity alone.
    window->setWindowOpacity(0.5);
    window->FormActivate();
    EXPECT_NEAR(window->windowOpacity(), 0.5, 0.01) << "the fade runs once";
}

TEST_F(MainWindowActivation, APatternFileGoneGivesOneErrorAndKeepsTheLists) {
    auto window = StartedWindow(Lists(2, 1));
    window->show();
    ASSERT_EQ(Rows(window->ui().ListView_main), 2);
    // std::remove returns 0 once the file is deleted, so the next reread fails.
    ASSERT_EQ(std::remove(patternPath.c_str()), 0);
    dialogs.boxes.clear();
    window->FormActivate();
    // The missing file gives exactly one message box, and the lists already shown stay as they
    // were.
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(Rows(window->ui().ListView_main), 2);
    EXPECT_EQ(Rows(window->ui().ListView_sub), 1);
}

}  // namespace
}  // namespace hx::mainwin
