// The option page: dependent controls, the size check, the spin boxes, the folder choosers and
// the volume label.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDateEdit>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QTest>

#include "mainwin/PatternLists.h"
#include "platform/ErrorText.h"
#include "tests/mainwin/commands/PatternEditingFixture.h"
#include "tests/mainwin/run/FakeVolumes.h"

namespace hx::mainwin::commands {
namespace {

// Every test starts with page.hxp, with its options as PatternOf gives them, read into a fresh
// window whose pattern is named "page" in Path("").
class PatternPageTest : public test::PatternEditingFixture {
protected:
    void SetUp() override {
        window = MakeWindow();
        const QString path = Pattern("page.hxp", PatternOf({"/a"}));
        window->SetPatternIdentity(Path(""), "page");
        ASSERT_TRUE(window->LoadPatternIntoWindow(path));
    }
    // Sends a synthetic FocusOut straight to the widget without moving the real focus. The default
    // Tab reason counts as leaving the field.
    void Leave(QWidget& widget, Qt::FocusReason reason = Qt::TabFocusReason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(&widget, &out);
    }
};

// One option control, and the controls it turns on and off. Each is reached through the form at
// run time because the form belongs to each test's window.
struct EnablingCase {
    const char* what;
    std::function<QAbstractButton*(Ui::TFrmMain&)> option;
    std::function<std::vector<QWidget*>(Ui::TFrmMain&)> enabled;   // with the option on
    std::function<std::vector<QWidget*>(Ui::TFrmMain&)> disabled;  // with the option on
};

// Makes gtest print a case by its description rather than its bytes.
void PrintTo(const EnablingCase& c, std::ostream* os) {
    *os << c.what;
}

class EnablingTable : public PatternPageTest, public ::testing::WithParamInterface<EnablingCase> {};

// Widgets are checked as disabled while the option is off, enabled after one click, and checked
// again after the pattern is saved and read back.
TEST_P(EnablingTable, AnOptionEnablesWhatDependsOnIt) {
    const EnablingCase& c = GetParam();
    Ui::TFrmMain& u = ui();
    QAbstractButton* option = c.option(u);
    ASSERT_FALSE(option->isChecked());
    for (QWidget* widget : c.enabled(u))
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString() << " while off";
    option->click();
    for (QWidget* widget : c.enabled(u))
        EXPECT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
    for (QWidget* widget : c.disabled(u))
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();

    // A pattern read with the option on shows the same, without a click.
    common::Pattern pattern = window->CurrentPattern();
    // Showing another pattern in between means the enabled state checked below must come from
    // reading on.hxp, not from the earlier click.
    ASSERT_TRUE(window->LoadPatternIntoWindow(Pattern("other.hxp", PatternOf({"/b"}))));
    // The pattern captured while the option was on is written to disk for reading back.
    WritePattern(dir / "on.hxp", pattern);
    ASSERT_TRUE(window->LoadPatternIntoWindow(Path("on.hxp")));
    for (QWidget* widget : c.enabled(u))
        EXPECT_TRUE(widget->isEnabled()) << widget->objectName().toStdString() << " after a read";
}

using U = Ui::TFrmMain;
using W = std::vector<QWidget*>;
// Test names are built from the index because gtest accepts only letters, digits and underscores
// in parameter names, and the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnablingTable,
    ::testing::Values(EnablingCase{"generations", [](U& u) { return u.CBox4; },
                                   [](U& u) {
                                       return W{u.EdtSedFolder,  u.SpbSedFolder,
                                                u.EdtSedkazu,    u.RButton12,
                                                u.RButton13,     u.CBox_sedai_comp,
                                                u.Label_sedkazu, u.Label_sedfolder};
                                   },
                                   [](U&) { return W{}; }},
                      EnablingCase{
                          "size exclusion", [](U& u) { return u.CBox6; },
                          [](U& u) {
                              return W{u.Edt_jyogai_size, u.RButton8, u.RButton9, u.Label_kb};
                          },
                          [](U&) { return W{}; }},
                      EnablingCase{"date exclusion", [](U& u) { return u.CBox7; },
                                   [](U& u) {
                                       return W{u.DateTimePicker, u.RButton10, u.RButton11};
                                   },
                                   [](U&) { return W{}; }},
                      EnablingCase{"attribute exclusion", [](U& u) { return u.CBox12; },
                                   [](U& u) {
                                       return W{u.CBox8, u.CBox9, u.CBox10, u.CBox11, u.CBox13};
                                   },
                                   [](U&) { return W{}; }},
                      EnablingCase{"volume label", [](U& u) { return u.CBox14; },
                                   [](U& u) { return W{u.Edit_volname}; }, [](U&) { return W{}; }},
                      EnablingCase{"synchronise", [](U& u) { return u.CBox15; },
                                   [](U& u) {
                                       // With synchronise on, these four controls turn on. The
                                       // deleted-files folder controls stay off until CBox23 is
                                       // also checked (see
                                       // MovingDeletedFilesTakesTheFolderInsteadOfTheQuestion).
                                       return W{u.CBox16, u.CBox17, u.CBox18, u.CBox23};
                                   },
                                   [](U& u) {
                                       return W{u.Edit_del_dir, u.Spb_del_dir};
                                   }},
                      EnablingCase{"convert attributes", [](U& u) { return u.CBox24; },
                                   [](U& u) {
                                       return W{u.CBox25, u.CBox26, u.CBox27, u.CBox28, u.CBox29};
                                   },
                                   [](U&) { return W{}; }},
                      EnablingCase{"time tolerance", [](U& u) { return u.CBox31; },
                                   [](U& u) {
                                       return W{u.Edit_sec, u.Label_sec, u.Label_pm};
                                   },
                                   [](U&) { return W{}; }},
                      EnablingCase{"archive bit", [](U& u) { return u.RButton_Archive; },
                                   [](U& u) { return W{u.CBox_Archive_clear}; },
                                   [](U& u) { return W{u.CBox30}; }}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The ways a mark changes: the page follows each of them alike.
struct MarkChange {
    // Each way of toggling is run on the same checkbox with the same expectations.
    const char* how;
    std::function<void(QAbstractButton&)> toggle;
};

void PrintTo(const MarkChange& c, std::ostream* os) {
    *os << c.how;
}

class MarkChangeTable : public PatternPageTest, public ::testing::WithParamInterface<MarkChange> {};

// Toggling twice returns the options to what the file holds. OptionsModified then clears, but the
// save command stays enabled.
TEST_P(MarkChangeTable, DependentsAndTheSaveCommandFollowTheMark) {
    Ui::TFrmMain& u = ui();
    ASSERT_FALSE(u.EdtSedFolder->isEnabled());
    GetParam().toggle(*u.CBox4);
    ASSERT_TRUE(u.CBox4->isChecked());
    EXPECT_TRUE(u.EdtSedFolder->isEnabled());
    EXPECT_TRUE(u.RButton13->isEnabled());
    EXPECT_TRUE(window->PatternChanges().OptionsModified);
    EXPECT_TRUE(u.Action_pat_koshin->isEnabled());
    // Back as read: the options match the file again, the save command stays on.
    GetParam().toggle(*u.CBox4);
    EXPECT_FALSE(u.EdtSedFolder->isEnabled());
    EXPECT_FALSE(window->PatternChanges().OptionsModified);
    EXPECT_TRUE(u.Action_pat_koshin->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MarkChangeTable,
    ::testing::Values(
        MarkChange{"click", [](QAbstractButton& box) { box.click(); }},
        MarkChange{"keyboard", [](QAbstractButton& box) { QTest::keyClick(&box, Qt::Key_Space); }},
        MarkChange{"assistive tool",
                   [](QAbstractButton& box) {
                       // A fatal assertion in this lambda returns only from the lambda. The
                       // ASSERT_TRUE on isChecked in the test then stops the test.
                       QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&box);
                       ASSERT_NE(face, nullptr);
                       ASSERT_NE(face->actionInterface(), nullptr);
                       face->actionInterface()->doAction(
                           QAccessibleActionInterface::toggleAction());
                   }},
        MarkChange{"program", [](QAbstractButton& box) { box.setChecked(!box.isChecked()); }}),
    [](const auto& info) { return "way" + std::to_string(info.index); });

// Each change is applied right after page.hxp is read again, so the save command is off before it
// and every change is tested on its own.
TEST_F(PatternPageTest, EveryOptionSavedWithThePatternIsAChange) {
    Ui::TFrmMain& u = ui();
    const QString path = Path("page.hxp");
    const std::function<void()> changes[] = {
        [&u] { u.CBox8->setChecked(true); },       [&u] { u.CBox9->setChecked(true); },
        [&u] { u.CBox10->setChecked(true); },      [&u] { u.CBox11->setChecked(true); },
        [&u] { u.CBox13->setChecked(true); },      [&u] { u.RButton13->setChecked(true); },
        [&u] { u.Edt_jyogai_size->setText("7"); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(window->LoadPatternIntoWindow(path));
        ASSERT_FALSE(u.Action_pat_koshin->isEnabled());
        changes[i]();
        EXPECT_TRUE(window->PatternChanges().OptionsModified);
        EXPECT_TRUE(u.Action_pat_koshin->isEnabled());
    }
}

// CBox1 is clicked first so there is a pending change. Reading busy.hxp must clear it, and the
// many controls that reading sets must not count as changes.
TEST_F(PatternPageTest, APatternShownByReadingIsNoChange) {
    common::Pattern pattern = PatternOf({"/b"});
    common::PatternOptionValues& o = pattern.options;
    o.generations = o.sync = o.moveOrphans = o.attributeExclusion = o.excludeHidden = true;
    o.generationLimit = 2;
    o.compareRule = 5;
    o.sizeExclusionKb = "12";
    o.memo = "note";
    ui().CBox1->click();  // a change of the pattern shown before
    ASSERT_TRUE(window->LoadPatternIntoWindow(Pattern("busy.hxp", pattern)));
    EXPECT_FALSE(window->PatternChanges().Modified());
    EXPECT_FALSE(ui().Action_pat_koshin->isEnabled());
    // RButton13 checked and the dependent controls enabled show that the read options reached the
    // page.
    EXPECT_TRUE(ui().RButton13->isChecked());
    EXPECT_TRUE(ui().EdtSedFolder->isEnabled());
    EXPECT_TRUE(ui().CBox10->isEnabled());
    EXPECT_TRUE(ui().Edit_del_dir->isEnabled());
}

// Checking CBox23 swaps CBox16 for the folder controls. Turning CBox15 off then disables both,
// even with CBox23 still checked.
TEST_F(PatternPageTest, MovingDeletedFilesTakesTheFolderInsteadOfTheQuestion) {
    ui().CBox15->click();
    ui().CBox23->click();
    EXPECT_TRUE(ui().Edit_del_dir->isEnabled());
    EXPECT_TRUE(ui().Spb_del_dir->isEnabled());
    EXPECT_FALSE(ui().CBox16->isEnabled());
    ui().CBox15->click();
    EXPECT_FALSE(ui().Edit_del_dir->isEnabled());
    EXPECT_FALSE(ui().CBox16->isEnabled());
}

// Counts of message boxes while typing and after the field loses focus, and the field text once
// focus has left.
struct SizeCase {
    const char* typed;
    int messagesWhileTyping;
    const char* afterLeaving;
    int messagesAfterLeaving;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << '"' << c.typed << '"';
}

class SizeTable : public PatternPageTest, public ::testing::WithParamInterface<SizeCase> {};

// The size option is on with an empty value, so the field is enabled and starts empty.
TEST_P(SizeTable, TheSizeFieldTakesWholeNumbers) {
    const SizeCase& c = GetParam();
    common::Pattern pattern = PatternOf({"/a"});
    pattern.options.sizeExclusion = true;
    pattern.options.sizeExclusionKb = "";
    ASSERT_TRUE(window->LoadPatternIntoWindow(Pattern("size.hxp", pattern)));
    QLineEdit& size = *ui().Edt_jyogai_size;
    ASSERT_EQ(size.text(), "");
    EXPECT_EQ(size.maxLength(), 9);
    // keyClicks types one character at a time and checks each one. "a1" warns twice, at "a" and at
    // "a1", while "12a" warns only at the final "a".
    QTest::keyClicks(&size, c.typed);
    EXPECT_EQ(int(dialogs.boxes.size()), c.messagesWhileTyping);
    // Anything typed marks the options changed. The empty case types nothing.
    EXPECT_EQ(window->PatternChanges().OptionsModified, *c.typed != '\0');
    Leave(size, Qt::ActiveWindowFocusReason);  // a box took the focus: no leaving
    EXPECT_EQ(int(dialogs.boxes.size()), c.messagesWhileTyping);
    Leave(size);
    EXPECT_EQ(size.text(), c.afterLeaving);
    EXPECT_EQ(int(dialogs.boxes.size()), c.messagesWhileTyping + c.messagesAfterLeaving);
    // Every box, while typing or after leaving, carries the same text.
    for (const QString& text : dialogs.texts())
        EXPECT_EQ(text, "サイズの設定が間違っています。");
}

// Both texts containing a letter end as "1000" after leaving, with one more box. Blanks and the
// empty field are kept without a message.
INSTANTIATE_TEST_SUITE_P(Cases, SizeTable,
                         ::testing::Values(SizeCase{"12a", 1, "1000", 1}, SizeCase{"", 0, "", 0},
                                           SizeCase{"  ", 0, "  ", 0}, SizeCase{"500", 0, "500", 0},
                                           SizeCase{"a1", 2, "1000", 1}));

// EdtSedkazu wraps when stepped past either end. Edit_sec clamps: setValue(0) gives 1 and
// setValue(10) gives 9, so its range is 1 to 9.
TEST_F(PatternPageTest, SpinBoxesKeepTheirRanges) {
    QSpinBox& count = *ui().EdtSedkazu;
    EXPECT_EQ(count.minimum(), 1);
    EXPECT_EQ(count.maximum(), 999);
    count.setValue(999);
    count.stepUp();
    EXPECT_EQ(count.value(), 1) << "wraps";
    count.stepDown();
    EXPECT_EQ(count.value(), 999);
    QSpinBox& seconds = *ui().Edit_sec;
    seconds.setValue(0);
    EXPECT_EQ(seconds.value(), 1);
    seconds.setValue(10);
    EXPECT_EQ(seconds.value(), 9);
}

// A date set by the program, not picked by hand, still counts as a change and turns the save
// command on.
TEST_F(PatternPageTest, APickedDateIsAChange) {
    ui().DateTimePicker->setDate(ui().DateTimePicker->date().addDays(-3));
    EXPECT_TRUE(window->PatternChanges().OptionsModified);
    EXPECT_TRUE(ui().Action_pat_koshin->isEnabled());
}

// CBox4 is clicked first because a disabled button ignores click(). The deleted-files chooser
// likewise needs both CBox15 and CBox23.
TEST_F(PatternPageTest, FolderChoosersFillTheirEdits) {
    test::MakeDirs(dir / "gen");
    QString caption;
    ChooseInBrowseDialog(Path("gen"), caption);
    ui().CBox4->click();
    ui().SpbSedFolder->click();
    EXPECT_EQ(caption, "ファイル世代を作るフォルダの指定");
    EXPECT_EQ(ui().EdtSedFolder->text(), Path("gen"));
    ui().CBox15->click();
    ui().CBox23->click();
    ui().Spb_del_dir->click();
    EXPECT_EQ(caption, "削除ファイルの移動先を指定");
    EXPECT_EQ(ui().Edit_del_dir->text(), Path("gen"));
    // The window also keeps the last folder chosen in either chooser.
    EXPECT_EQ(window->BrowsedFolder, Path("gen"));

    // A rejected dialog acts as a cancel, so the emptied field stays empty.
    dialogs.onModal = [](QDialog&) { return int(QDialog::Rejected); };
    ui().EdtSedFolder->clear();
    ui().SpbSedFolder->click();
    EXPECT_EQ(ui().EdtSedFolder->text(), "") << "a cancelled chooser changes nothing";
}

TEST_F(PatternPageTest, VolumeLabelOfTheDestination) {
    test::FakeVolumes volumes;
    volumes.facts.label = "BACKUP";
    // The page reads the volume label through this fake, which describes every local path as the
    // volume "BACKUP".
    editing().page.volumes = &volumes;
    ui().Edit_volname->setText("old");
    ui().Spb_Vol->click();
    EXPECT_EQ(ui().Edit_volname->text(), "old") << "no destination";

    common::Pattern pattern = PatternOf({"/a"});
    pattern.destinations.emplace_back().path = "//server/share/x";
    // The label is read from the first destination row shown in the list.
    ShowDestinationRows(*ui().ListView_sub, pattern.destinations);
    ui().Spb_Vol->click();
    EXPECT_EQ(ui().Edit_volname->text(), "old") << "a network path";

    pattern.destinations[0].path = "/media/stick/x";
    ShowDestinationRows(*ui().ListView_sub, pattern.destinations);
    ui().Spb_Vol->click();
    EXPECT_EQ(ui().Edit_volname->text(), "BACKUP");
    EXPECT_TRUE(dialogs.boxes.empty());

    // When the fake fails to describe the volume, the field keeps its text and one error box shows
    // the text for EINVAL.
    volumes.described = false;
    ui().Edit_volname->setText("old");
    ui().Spb_Vol->click();
    EXPECT_EQ(ui().Edit_volname->text(), "old");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].icon, uishared::BoxIcon::Error);
    EXPECT_EQ(dialogs.boxes[0].text, QString::fromStdString(platform::ErrorText(EINVAL)));
}

}  // namespace
}  // namespace hx::mainwin::commands
