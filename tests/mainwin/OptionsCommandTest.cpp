// The options command: the dialog at its place, and what the window picks up after an OK.
#include <QAbstractButton>
#include <QLineEdit>

#include "tests/mainwin/MainWindowFixture.h"
#include "tools/TFrmOption.h"

namespace hx::test {
namespace {

// Fixture for the options command: it builds a shown window at (200, 150) with the options dialog
// maker and no tray, and scripts the modal dialog.
struct OptionsCommandTest : MainWindowFixture {
    // Position the options dialog had when the modal hook ran.
    QPoint shownAt;

    // The services are built by hand rather than with MakeWindow, so tools.option can be set to
    // MakeOptionWindow. The window is moved and shown, so the dialog's offset from it can be
    // measured.
    std::unique_ptr<mainwin::TFrmMain> MakeWindowWithOptions() {
        mainwin::MainWindowServices services(dialogs, store, programFolder, &patterns);
        services.trayAvailable = [] { return false; };
        services.tools.option = tools::MakeOptionWindow;
        auto window = std::make_unique<mainwin::TFrmMain>(std::move(services));
        window->move(200, 150);
        window->show();
        return window;
    }
    // Answers the dialog: the time-of-day run at 7:05 with the last pattern remembered, and a
    // red result pane; OK or Cancel.
    void AnswerWith(bool ok) {
        // onModal stands in for running the dialog. It fills the fields and queues red for the
        // colour chooser that Button2 is expected to ask for. It then presses OK or Cancel and
        // returns the dialog's result, as exec would.
        dialogs.onModal = [this, ok](QDialog& dialog) {
            shownAt = dialog.pos();
            dialog.findChild<QAbstractButton*>("CheckBox10")->setChecked(true);
            dialog.findChild<QAbstractButton*>("CBox_last_pattern")->setChecked(true);
            dialog.findChild<QLineEdit*>("EdtH")->setText("07");
            dialog.findChild<QLineEdit*>("EdtM")->setText("5");
            dialogs.colourAnswers.push_back(Qt::red);
            dialog.findChild<QAbstractButton*>("Button2")->click();
            auto& options = static_cast<tools::TFrmOption&>(dialog);
            ok ? options.BitBtn1Click() : options.BitBtn2Click();
            return options.result();
        };
    }
};

// The dialog opens 25 pixels right of and 20 below the window's position. After OK, hours "07" and
// minutes "5" become "7:05", the clock run and the remembered pattern are on, and the result
// pane's base colour is red.
TEST_F(OptionsCommandTest, AfterOkTheClockRunLookAndLastPatternApplyAtOnce) {
    auto window = MakeWindowWithOptions();
    AnswerWith(true);
    window->ui().Action_option->trigger();
    EXPECT_EQ(shownAt, window->pos() + QPoint(25, 20));
    EXPECT_TRUE(window->Flags().OptionsChanged);
    EXPECT_EQ(window->State().ClockRunTime, "7:05");
    EXPECT_TRUE(window->State().ClockRunEnabled);
    EXPECT_TRUE(window->State().RememberLastPattern);
    EXPECT_EQ(window->ui().RichEdit1->palette().color(QPalette::Base), QColor(Qt::red));
}

// After Cancel, OptionsChanged stays off, and the clock time and the clock run setting are
// unchanged from before the dialog.
TEST_F(OptionsCommandTest, CancelLeavesTheWindowAsItWas) {
    auto window = MakeWindowWithOptions();
    const QString clock = window->State().ClockRunTime;
    AnswerWith(false);
    window->ui().Action_option->trigger();
    EXPECT_FALSE(window->Flags().OptionsChanged);
    EXPECT_EQ(window->State().ClockRunTime, clock);
    EXPECT_FALSE(window->State().ClockRunEnabled);
}

}  // namespace
}  // namespace hx::test
