/*
 * Checks the main window's activation rules as pure functions and small objects. ActivationGate is
 * fed show and focus events, coded one letter each, and answers per event whether the main window
 * counts as activated; the answers are joined into a string of 1s and 0s. ClassifyFocusWindow maps
 * a real Qt window's type and modality to the FocusKind that the gate consumes. The remaining
 * tests pin CopyBufferSize on well-formed and malformed stored text, DecideReload's choice between
 * loading and emptying the lists, and the steps that FadeInSteps returns.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

#include "mainwin/StartupSequence.h"
#include "mainwin/activation/ActivationGate.h"
#include "mainwin/activation/ActivationRules.h"
#include "mainwin/activation/ActivationWatcher.h"

namespace hx::mainwin {
namespace {

// Each event: S the main window shown, M focus to it, O to another non-modal window of the
// program, D to a modal dialog, T to a menu, X to another program. `activations` marks the
// events that activate the main window.
TEST(ActivationGate, OnlyFirstShowAndFocusFromAnotherOwnWindowActivate) {
    // `activations` holds one character per letter of `events`.
    struct Case {
        const char* events;
        const char* activations;
        const char* what;
    };
    // Reading the table: only the first S activates. M activates only when the last focus before
    // it went to an own window (O), even if an X or T comes in between, and a D in between cancels
    // it (SMODM gives 10000). Before the first showing nothing activates, as in OMSM giving 0010.
    const Case cases[] = {
        {"SM", "10", "first showing, the focus that comes with it adds nothing"},
        {"SMSM", "1000", "a second showing (back from the tray)"},
        {"SMDM", "1000", "a modal dialog closes"},
        {"SMXM", "1000", "another program and back"},
        {"SMOM", "1001", "the security window closes"},
        {"SMOXM", "10001", "the security window closes and the focus passes nowhere first"},
        {"SMOXOM", "100001", "another program while the security window had the focus"},
        {"SMTM", "1000", "a menu closes"},
        {"SMOTM", "10001", "a menu over the security window"},
        {"SMODM", "10000", "a dialog of the security window hands the focus on"},
        {"SMOMOM", "100101", "every return from the security window"},
        {"OMSM", "0010", "focus before the first showing"},
    };
    for (const Case& c : cases) {
        // A fresh gate for each case, so the first-showing state does not carry over between
        // sequences.
        ActivationGate gate;
        std::string got;
        for (const char* e = c.events; *e; ++e) {
            bool activated = false;
            switch (*e) {
                case 'S':
                    activated = gate.Shown();
                    break;
                case 'M':
                    activated = gate.FocusMoved(FocusKind::MainWindow);
                    break;
                case 'O':
                    activated = gate.FocusMoved(FocusKind::OwnWindow);
                    break;
                case 'D':
                    activated = gate.FocusMoved(FocusKind::ModalDialog);
                    break;
                case 'T':
                    activated = gate.FocusMoved(FocusKind::Transient);
                    break;
                case 'X':
                    activated = gate.FocusMoved(FocusKind::Outside);
                    break;
            }
            got += activated ? '1' : '0';
        }
        EXPECT_EQ(got, c.activations) << c.what;
    }
}

TEST(ActivationGate, WindowsAreClassifiedByTypeAndModality) {
    // Calling winId() makes Qt create the native window, so windowHandle() returns a QWindow
    // instead of null.
    QWidget main;
    main.winId();
    QWidget tool(&main, Qt::Tool);
    tool.winId();
    QWidget dialog(&main, Qt::Dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.winId();
    QWidget popup(&main, Qt::Popup);
    popup.winId();
    const QWindow* m = main.windowHandle();
    // Classification by window type and modality: the main window itself, a Tool child is
    // OwnWindow, an application-modal Dialog is ModalDialog, a Popup is Transient, and no window
    // at all is Outside.
    EXPECT_EQ(ClassifyFocusWindow(m, m), FocusKind::MainWindow);
    EXPECT_EQ(ClassifyFocusWindow(tool.windowHandle(), m), FocusKind::OwnWindow);
    EXPECT_EQ(ClassifyFocusWindow(dialog.windowHandle(), m), FocusKind::ModalDialog);
    EXPECT_EQ(ClassifyFocusWindow(popup.windowHandle(), m), FocusKind::Transient);
    EXPECT_EQ(ClassifyFocusWindow(nullptr, m), FocusKind::Outside);
}

TEST(ActivationRules, CopyBufferSizeOfTheStoredIndex) {
    // Indexes 0 to 3 give 8192, 4096, 2048 and 1024, and a leading zero is accepted ("02" gives
    // 2048). Any other text falls back to 8192: out-of-range numbers, negatives, empty text,
    // trailing letters, a leading space and numbers too large for an int.
    const std::pair<const char*, int> cases[] = {
        {"0", 8192},  {"1", 4096}, {"2", 2048},  {"3", 1024},  {"7", 8192}, {"-1", 8192},
        {"02", 2048}, {"", 8192},  {"2a", 8192}, {" 2", 8192}, {"x", 8192}, {"99999999999", 8192},
    };
    for (auto [text, size] : cases) {
        EXPECT_EQ(CopyBufferSize(text), size) << text;
    }
}

TEST(ActivationRules, ReloadFollowsAutoLoadUntilTheOptionsChange) {
    struct Case {
        bool autoPat, optionsChanged, patternChosen, folderKnown;
        ReloadStep expected;
    };
    // Each row is autoPat, optionsChanged, patternChosen, folderKnown, then {load, emptyLists}. In
    // every row, load is set only when folderKnown is true. For example, autoPat on with changed
    // options, no chosen pattern and a known folder yields emptyLists instead of a load.
    const Case cases[] = {
        {true, false, false, true, {true, false}},
        {true, false, false, false, {false, false}},  // no pattern ever chosen: rules only
        {true, true, true, true, {true, false}},
        {true, true, true, false, {false, false}},
        {true, true, false, true, {false, true}},
        {false, false, true, true, {true, false}},
        {false, false, false, true, {false, true}},
        {false, true, false, false, {false, true}},
    };
    for (const Case& c : cases) {
        ReloadStep got = DecideReload(c.autoPat, c.optionsChanged, c.patternChosen, c.folderKnown);
        EXPECT_EQ(got.load, c.expected.load);
        EXPECT_EQ(got.emptyLists, c.expected.emptyLists);
    }
}

TEST(ActivationRules, FadeStepsOfSixteenThenOpaque) {
    // Without animation there is a single opaque step. With animation there are 16 steps: the
    // first is 16, the fifteenth is 240, and the last is 255, not 256.
    EXPECT_EQ(FadeInSteps(false), std::vector<int>{255});
    std::vector<int> animated = FadeInSteps(true);
    ASSERT_EQ(animated.size(), 16u);
    EXPECT_EQ(animated.front(), 16);
    EXPECT_EQ(animated[14], 240);
    EXPECT_EQ(animated.back(), 255);
}

}  // namespace
}  // namespace hx::mainwin
