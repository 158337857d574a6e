/*
 * Tests the wizard dialog TFrmWiz, which edits the host's source and destination lists across its
 * panels, and also tests ShowCheckedEntryLook. The fixture seeds a checked source with login
 * strings and a key, an unchecked source, and a destination with a login. Scripted dialogs answer
 * the folder-browse and open-file requests. Tests drive the wizard only through its buttons and
 * list, then inspect the host. Changes reach the host only when BtnEnd is clicked; Cancel leaves
 * the lists, the counters and the logins as they were. The last test checks where the dialog opens
 * relative to the main window.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "tests/support/TempDir.h"
#include "tests/tools/RecordingToolHost.h"
#include "tools/CheckedEntryLook.h"
#include "tools/TFrmWiz.h"
#include "ui_TFrmWiz.h"
#include "uishared/folderdlg/FolderBrowseDialog.h"

namespace hx::tools {
namespace {

using common::DestinationRow;
using common::SourceItemRow;

// The wizard works on copies of these rows. The tests compare the host's rows afterwards with the
// seeded ones.
class WizardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The first row's strings "alice", "pw-a" and "key-a" are later searched for in every list
        // cell, where they must not appear.
        host.sources = {
            SourceItemRow{true, "/data/a/", true, true, "alice", "pw-a", true, 2, "key-a"},
            SourceItemRow{false, "/data/b.txt", false, false, "", "", false, 1, ""},
        };
        // A destination with a login, so a test can check that choosing a new destination does not
        // carry the login over.
        host.destinations = {DestinationRow{"/backup/", true, false, "bob", "pw-d"}};
    }
    // The browse dialog answers with this folder.
    void Browse(const QString& folder) {
        // The next modal dialog is taken to be the folder browser; it selects the folder and is
        // accepted. The static_cast relies on no other modal dialog being run first.
        host.dialogs.onModal = [folder](QDialog& dialog) {
            static_cast<uishared::FolderBrowseDialog&>(dialog).SelectFolder(folder);
            return int(QDialog::Accepted);
        };
    }
    void AddFile(TFrmWiz& wiz, const QString& path) {
        // Queues the answer for the open-file dialog that SpbFile opens; BtnAdd then adds the
        // chosen path.
        host.dialogs.openFileAnswers.push_back({path});
        wiz.ui().SpbFile->click();
        wiz.ui().BtnAdd->click();
    }
    // Two Next clicks lead from the first panel to the last. The ASSERT ends the helper before
    // clicking End if the last panel was not reached.
    static void Finish(TFrmWiz& wiz) {
        wiz.ui().BtnNext->click();
        wiz.ui().BtnNext->click();
        ASSERT_TRUE(wiz.ui().BtnEnd->isVisibleTo(&wiz));
        wiz.ui().BtnEnd->click();
    }

    test::TempDir dir;
    // The temp folder as a QString, for building the folders that Browse answers with.
    QString base = QString::fromStdString(dir.path());
    test::RecordingToolHost host;
};

// A file added through the wizard reaches the host only at the end. It goes after the existing
// rows, with the settings written out in "added". The existing rows and the destination come back
// with their logins unchanged, and the host is told once each that its lists changed and that its
// run action needs updating.
TEST_F(WizardFixture, FinishingKeepsCopiedRowsAndLoginAndGivesNewSourcesFreshSettings) {
    const auto copied = host.sources;
    const auto destination = host.destinations;
    TFrmWiz wiz(host);
    AddFile(wiz, "/data/c.txt");
    ASSERT_EQ(host.dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(host.dialogs.fileRequests[0].filter, "すべてのファイル (*)");
    EXPECT_TRUE(host.sources == copied);  // nothing reaches the window before the end
    Finish(wiz);
    SourceItemRow added{true, "/data/c.txt", false, false, "", "", false, 1, ""};
    EXPECT_EQ(host.sources, (std::vector<SourceItemRow>{copied[0], copied[1], added}));
    EXPECT_EQ(host.destinations, destination);
    EXPECT_EQ(host.listsModified, 1);
    EXPECT_EQ(host.runActionUpdates, 1);
    EXPECT_EQ(wiz.result(), QDialog::Accepted);
}

// Choosing a folder on the destination panel replaces the one seeded destination. The folder is
// kept without a closing slash, and its login fields are empty.
TEST_F(WizardFixture, ANewDestinationIsTakenAsGivenAndClearsTheLogin) {
    test::MakeDirs(dir / "dest");
    TFrmWiz wiz(host);
    wiz.ui().BtnNext->click();
    Browse(base + "/dest");
    wiz.ui().SpeedButton1->click();
    EXPECT_EQ(wiz.ui().LstWizAfter->count(), 1);
    EXPECT_EQ(wiz.ui().LstWizAfter->item(0)->text(), base + "/dest");
    wiz.ui().BtnNext->click();
    wiz.ui().BtnEnd->click();
    EXPECT_EQ(host.destinations,
              (std::vector<DestinationRow>{{dir.path() + "/dest", false, false, "", ""}}));
}

// A chosen source folder gets a closing slash, so "/src" is shown as "/src/". The root "/" already
// ends in a slash and stays "/".
TEST_F(WizardFixture, ASourceFolderGetsItsClosingSlashButTheRootStaysAsItIs) {
    test::MakeDirs(dir / "src");
    const struct { QString chosen, shown; } cases[] = {{base + "/src", base + "/src/"}, {"/", "/"}};
    for (const auto& c : cases) {
        TFrmWiz wiz(host);
        Browse(c.chosen);
        wiz.ui().SpbForder->click();
        EXPECT_EQ(wiz.ui().EdtAdd->text(), c.shown);
    }
}

// "/DATA/B.TXT" matches the seeded "/data/b.txt" when case is ignored. The add is refused with a
// message and one beep, and the list keeps its two rows.
TEST_F(WizardFixture, ADuplicateInAnyCaseIsRefusedWithItsMessage) {
    TFrmWiz wiz(host);
    AddFile(wiz, "/DATA/B.TXT");
    EXPECT_EQ(host.dialogs.texts(), QStringList{"/DATA/B.TXT は既に登録されてます。"});
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(wiz.ui().LView_Bitem->topLevelItemCount(), 2);
}

// With no destination, Next still moves from the source panel to the destination panel, but not
// beyond it. After both sources are deleted, Next stays on the first panel. Each refusal shows its
// message and beeps once, in that order.
TEST_F(WizardFixture, EachStepRefusesToMoveOnWithoutWhatItNeeds) {
    host.destinations.clear();
    TFrmWiz wiz(host);
    wiz.ui().BtnNext->click();
    EXPECT_EQ(wiz.ui().Panels->currentIndex(), 1);
    wiz.ui().BtnNext->click();
    EXPECT_EQ(wiz.ui().Panels->currentIndex(), 1);
    wiz.ui().BtnBack->click();
    for (int i = 0; i < 2; ++i) {
        // Row 0 is selected again on each pass, because deleting a row shifts the one below it up.
        wiz.ui().LView_Bitem->setCurrentItem(wiz.ui().LView_Bitem->topLevelItem(0));
        wiz.ui().BtnDel->click();
    }
    wiz.ui().BtnNext->click();
    EXPECT_EQ(wiz.ui().Panels->currentIndex(), 0);
    EXPECT_FALSE(wiz.ui().BtnBack->isEnabled());
    EXPECT_EQ(host.dialogs.texts(), (QStringList{"バックアップ先を指定してください。",
                                                 "バックアップ元を指定してください。"}));
    EXPECT_EQ(host.beeps, 2);
}

// Cancel on the last panel, after a file was added, a row was unticked and a destination was
// chosen.
TEST_F(WizardFixture, CancelLeavesListsLoginAndFlagsUntouched) {
    const auto sources = host.sources;
    const auto destinations = host.destinations;
    test::MakeDirs(dir / "dest");
    TFrmWiz wiz(host);
    AddFile(wiz, "/data/c.txt");
    wiz.ui().LView_Bitem->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    wiz.ui().BtnNext->click();
    Browse(base + "/dest");
    wiz.ui().SpeedButton1->click();
    wiz.ui().BtnNext->click();
    wiz.ui().BtnCancel->click();
    EXPECT_EQ(wiz.result(), QDialog::Rejected);
    EXPECT_EQ(host.sources, sources);
    EXPECT_EQ(host.destinations, destinations);
    EXPECT_EQ(host.listsModified, 0);
    EXPECT_EQ(host.runActionUpdates, 0);
}

// Eight columns, with columns 1 to 7 hidden and headers that cannot be moved, so no hidden column
// can be brought into view. No cell holds the seeded login or key text.
TEST_F(WizardFixture, NoHiddenColumnCanBeShownNorHoldsASecret) {
    TFrmWiz wiz(host);
    QTreeWidget& list = *wiz.ui().LView_Bitem;
    ASSERT_EQ(list.columnCount(), 8);
    for (int column = 1; column < 8; ++column)
        EXPECT_TRUE(list.header()->isSectionHidden(column));
    EXPECT_FALSE(list.header()->sectionsMovable());
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        for (int column = 0; column < 8; ++column) {
            const QString text = list.topLevelItem(row)->text(column);
            for (const char* secret : {"alice", "pw-a", "key-a"}) {
                EXPECT_FALSE(text.contains(secret)) << row << " " << column;
            }
        }
    }
    // Unticking a row keeps its secrets for the end.
    list.topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    // The tick changes the wizard's copy of the row at once, but the key is still kept for when
    // the wizard finishes.
    EXPECT_FALSE(wiz.Wizard().Sources()[0].checked);
    EXPECT_EQ(wiz.Wizard().Sources()[0].primaryKey, "key-a");
}

// The colour an entry is drawn in; empty: the list's own.
std::optional<QColor> EntryColour(const QTreeWidgetItem& item) {
    // No foreground data on column 0 means the list's own palette applies, reported as nullopt.
    const QVariant brush = item.data(0, Qt::ForegroundRole);
    if (!brush.isValid()) return std::nullopt;
    return brush.value<QBrush>().color();
}

// Unchecked wins over compressed: both unchecked cases are silver and struck out. The same item is
// reused, so the third case also checks that silver replaces the blue set by the second.
TEST(CheckedEntryLook, BlueWhenCompressedAndStruckOutSilverWhenUncheckedWhichWins) {
    const struct {
        bool checked, compressed;
        std::optional<QColor> colour;
        bool struck;
    } cases[] = {
        {true, false, std::nullopt, false},
        {true, true, QColor(0, 0, 0xFF), false},
        {false, false, QColor(0xC0, 0xC0, 0xC0), true},
        {false, true, QColor(0xC0, 0xC0, 0xC0), true},
    };
    QTreeWidget list;
    auto* item = new QTreeWidgetItem(&list, {"/a"});
    for (const auto& c : cases) {
        item->setCheckState(0, c.checked ? Qt::Checked : Qt::Unchecked);
        ShowCheckedEntryLook(*item, c.compressed);
        EXPECT_EQ(EntryColour(*item), c.colour) << c.checked << c.compressed;
        EXPECT_EQ(item->font(0).strikeOut(), c.struck) << c.checked << c.compressed;
    }
}

// No call is made after the ticks, so the new look must come from the tick itself.
TEST_F(WizardFixture, RowsAreDrawnByTheirCheckMarkAndFollowATickAtOnce) {
    TFrmWiz wiz(host);
    QTreeWidget& list = *wiz.ui().LView_Bitem;
    QTreeWidgetItem& checked = *list.topLevelItem(0);
    QTreeWidgetItem& unchecked = *list.topLevelItem(1);
    // "/data/a/" does not exist: not compressed, so drawn as the list draws.
    EXPECT_EQ(EntryColour(checked), std::nullopt);
    EXPECT_FALSE(checked.font(0).strikeOut());
    EXPECT_EQ(EntryColour(unchecked), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(unchecked.font(0).strikeOut());

    checked.setCheckState(0, Qt::Unchecked);
    unchecked.setCheckState(0, Qt::Checked);
    EXPECT_EQ(EntryColour(checked), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(checked.font(0).strikeOut());
    EXPECT_EQ(EntryColour(unchecked), std::nullopt);
    EXPECT_FALSE(unchecked.font(0).strikeOut());
}

TEST_F(WizardFixture, OpensCentredOverTheMainWindowAlsoWhenTheCommandMinimisedIt) {
    // The main window is placed and shown first, then minimised in the second round. The wizard's
    // centre must be within 6 pixels, Manhattan distance, of the main window's normal centre.
    for (const bool minimised : {false, true}) {
        host.window.setGeometry(300, 200, 900, 700);
        host.window.show();
        if (minimised) host.window.showMinimized();
        TFrmWiz wiz(host);
        // Within the few pixels a frame not yet drawn may add.
        const QPoint off = wiz.geometry().center() - host.window.geometry().center();
        EXPECT_LE(off.manhattanLength(), 6) << minimised << " " << off.x() << "," << off.y();
        // Restores the main window so that the next round starts from a normal window.
        host.window.showNormal();
    }
}

}  // namespace
}  // namespace hx::tools
