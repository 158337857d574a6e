/*
 * Tests the folder browser in two parts: ResolveBrowseFolder's choice of the starting or root
 * folder, and TSHBrowseForFolderEx run through ScriptedDialogs. In the second, an onModal script
 * acts on the FolderBrowseDialog as a user would, while Record or a custom OnSelectionChanged
 * watches each selection. The scripts read the path field, the status line and the OK state from
 * inside the modal run, since the dialog exists only there. A typed path goes through accept,
 * which either takes a folder or raises a warning box that ScriptedDialogs records.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QWidget>

#include "tests/support/TempDir.h"
#include "tests/uishared/ScriptedDialogs.h"
#include "uishared/folderdlg/FolderBrowseDialog.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::uishared {
namespace {

struct BrowseFixture : ::testing::Test {
    test::TempDir dir;
    // base is built from dir when the fixture is constructed, which works because dir is declared
    // first.
    QString base = QString::fromStdString(dir.path());
    test::ScriptedDialogs dialogs;
    QStringList reported;  // every path the selection event reported
    QString dialogStatus, dialogRoot;
    bool okEnabled = true;

    void SetUp() override {
        test::MakeDirs(dir / "a/b");
        test::WriteFile(dir / "a/file.txt", "x");
    }

    // Records each path the selection event reports and leaves the status text and the OK state as
    // they were given.
    void Record(TSHBrowseForFolderEx& browse) {
        browse.OnSelectionChanged = [this](TSHBrowseForFolderEx&, FolderBrowseDialog&,
                                           const QString& path, QString&,
                                           TOKButtonState&) { reported << path; };
    }
};

TEST_F(BrowseFixture, ManualSelectionIsTheFieldsNearestFolderElseHome) {
    const QString home = QDir::homePath();
    const struct {
        QString name;
        QString expected;
    } cases[] = {{"", home},
                 {"relative/a", home},
                 {base + "/a/file.txt", base + "/a"},
                 {base + "/missing", base},
                 {base + "/a/new/deeper", base + "/a"},
                 {base + "/a/b", base + "/a/b"},
                 {base + "/a/b/", base + "/a/b"},
                 {"/", "/"}};
    // A manual name resolves to the nearest existing folder at or above it: a file gives its
    // folder, a missing tail is dropped and a trailing slash is ignored; an empty or relative name
    // gives the home folder.
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveBrowseFolder(TSelectFolder::sfManual, c.name), c.expected)
            << c.name.toStdString();
    }
    // Drives start at "/", and a manual root that does not exist also falls back to "/", not to
    // home.
    EXPECT_EQ(ResolveBrowseFolder(TSelectFolder::sfDrives, {}), "/");
    EXPECT_EQ(ResolveBrowseFolder(TRootFolder::rfManual, base + "/a"), base + "/a");
    EXPECT_EQ(ResolveBrowseFolder(TRootFolder::rfManual, base + "/missing"), "/");
}

TEST_F(BrowseFixture, AnEmptyFieldOpensAtHomeAndThePathFieldFollowsTheSelection) {
    TSHBrowseForFolderEx browse(nullptr, dialogs);
    browse.SelectFolder = TSelectFolder::sfManual;
    Record(browse);
    QStringList fieldTexts;
    // With no starting name set, the dialog opens at home; selecting a folder reports it and
    // rewrites the path field.
    dialogs.onModal = [&](QDialog& dialog) {
        auto& browser = static_cast<FolderBrowseDialog&>(dialog);
        fieldTexts << browser.PathField().text();
        browser.SelectFolder(base + "/a");
        fieldTexts << browser.PathField().text();
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(browse.Execute());
    EXPECT_EQ(reported, (QStringList{QDir::homePath(), base + "/a"}));
    EXPECT_EQ(fieldTexts, (QStringList{QDir::homePath(), base + "/a"}));
}

TEST_F(BrowseFixture, ATypedFolderIsTakenAndAnyOtherPathNamedInABox) {
    const struct {
        QString typed;
        bool taken;
        QString chosen;   // when taken
        QString because;  // in the box, when not
    } cases[] = {
        {base + "/a/b", true, base + "/a/b", {}},
        {" " + base + "/a/b/ ", true, base + "/a/b", {}},
        {"b", true, base + "/a/b", {}},  // below the selected folder
        {"../a", true, base + "/a", {}},
        {"", true, base + "/a", {}},  // nothing typed: the selection
        {base + "/missing", false, {}, "フォルダ「" + base + "/missing」は見つかりません。"},
        {base + "/a/file.txt", false, {}, "「" + base + "/a/file.txt」はフォルダではありません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        dialogs.boxes.clear();
        reported.clear();
        TSHBrowseForFolderEx browse(nullptr, dialogs);
        browse.SelectFolder = TSelectFolder::sfManual;
        browse.SelectFolderName = base + "/a";
        Record(browse);
        QString fieldAfter;
        dialogs.onModal = [&](QDialog& dialog) {
            auto& browser = static_cast<FolderBrowseDialog&>(dialog);
            // The typed text is trimmed and a trailing slash dropped, a relative name is resolved
            // against the selected folder, and nothing typed means the selection. A missing path
            // or a file raises one warning box, leaves the selection unchanged and keeps the text
            // in the field.
            browser.PathField().setText(c.typed);
            browser.accept();  // OK, or Enter in the field
            fieldAfter = browser.PathField().text();
            // Returning the dialog's own result makes Execute report whether accept took the path.
            return browser.result();
        };
        EXPECT_EQ(browse.Execute(), c.taken);
        if (c.taken) {
            EXPECT_EQ(reported.back(), c.chosen);
            EXPECT_TRUE(dialogs.boxes.empty());
        } else {
            ASSERT_EQ(dialogs.boxes.size(), 1u);
            EXPECT_TRUE(dialogs.boxes[0].text.startsWith(c.because))
                << dialogs.boxes[0].text.toStdString();
            EXPECT_EQ(dialogs.boxes[0].icon, BoxIcon::Warning);
            EXPECT_EQ(reported, QStringList{base + "/a"}) << "the selection stays";
            EXPECT_EQ(fieldAfter, c.typed) << "kept for mending";
        }
    }
}

TEST_F(BrowseFixture, ATypedFolderOutsideTheRootOrRefusedByTheOwnerIsNotTaken) {
    TSHBrowseForFolderEx browse(nullptr, dialogs);
    browse.RootFolder = TRootFolder::rfManual;
    browse.RootFolderName = base + "/a";
    browse.SelectFolder = TSelectFolder::sfManual;
    browse.SelectFolderName = base + "/a";
    browse.OnSelectionChanged = [](TSHBrowseForFolderEx&, FolderBrowseDialog&, const QString& path,
                                   QString& text, TOKButtonState& ok) {
        text = path.endsWith("/b") ? "選べません" : "";
        ok = path.endsWith("/b") ? TOKButtonState::obsDisabled : TOKButtonState::obsEnabled;
    };
    // One path lies above the root folder and the other is one the event refuses by disabling OK.
    // Both are typed in turn and neither is taken; a single warning box is raised and the status
    // line keeps the event's text.
    QStringList typed{base, base + "/a/b"};
    dialogs.onModal = [&](QDialog& dialog) {
        auto& browser = static_cast<FolderBrowseDialog&>(dialog);
        for (const QString& path : typed) {
            browser.PathField().setText(path);
            browser.accept();
        }
        dialogStatus = browser.StatusText();
        return browser.result();
    };
    EXPECT_FALSE(browse.Execute());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].text.contains("ここでは選べません"))
        << dialogs.boxes[0].text.toStdString();
    EXPECT_EQ(dialogStatus, "選べません");
}

TEST_F(BrowseFixture, CentredPlacementIgnoresTheWorkAreaOffsetAndTruncates) {
    // The expected points fit half the spare width and a third of the spare height, truncated
    // toward zero, with the work area's origin left out: (1280−361)/2 = 459, (900−421)/3 = 159,
    // (300−401)/2 = −50, (200−301)/3 = −33.
    EXPECT_EQ(CenterScreenPosition(QRect(100, 50, 1280, 900), QSize(361, 421)), QPoint(459, 159));
    EXPECT_EQ(CenterScreenPosition(QRect(0, 0, 300, 200), QSize(401, 301)), QPoint(-50, -33));
}

TEST_F(BrowseFixture, OkTakesTheSelectedFolderAndShowPathFillsTheStatusLine) {
    TSHBrowseForFolderEx browse(nullptr, dialogs);
    browse.RootFolder = TRootFolder::rfManual;
    browse.RootFolderName = base;
    browse.SelectFolder = TSelectFolder::sfManual;
    browse.SelectFolderName = base + "/a";
    browse.Options = {TSHBrowseOption::sboStatusTextAndShowPath};
    Record(browse);
    // With sboStatusTextAndShowPath the status line shows the selected path; the dialog's root is
    // the manual root, and the event reports the starting folder before the one selected.
    dialogs.onModal = [this](QDialog& dialog) {
        auto& browser = static_cast<FolderBrowseDialog&>(dialog);
        dialogRoot = browser.RootFolder();
        browser.SelectFolder(base + "/a/b");
        dialogStatus = browser.StatusText();
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(browse.Execute());
    EXPECT_EQ(dialogRoot, base);
    EXPECT_EQ(reported, (QStringList{base + "/a", base + "/a/b"}));
    EXPECT_EQ(dialogStatus, base + "/a/b");
}

TEST_F(BrowseFixture, StatusTextAloneShowsOnlyWhatTheEventSetsAndOkFollowsIt) {
    TSHBrowseForFolderEx browse(nullptr, dialogs);
    browse.SelectFolder = TSelectFolder::sfManual;
    browse.SelectFolderName = base + "/a";
    browse.Options = {TSHBrowseOption::sboStatusText};
    // With sboStatusText alone the status line shows only the event's text, and the event's OK
    // state decides whether OK is enabled for the starting folder.
    browse.OnSelectionChanged = [](TSHBrowseForFolderEx&, FolderBrowseDialog&, const QString& path,
                                   QString& text, TOKButtonState& ok) {
        text = path.endsWith("/b") ? "" : "選べません";
        ok = path.endsWith("/b") ? TOKButtonState::obsEnabled : TOKButtonState::obsDisabled;
    };
    dialogs.onModal = [this](QDialog& dialog) {
        auto& browser = static_cast<FolderBrowseDialog&>(dialog);
        dialogStatus = browser.StatusText();
        okEnabled = browser.OkEnabled();
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(browse.Execute());
    EXPECT_EQ(dialogStatus, "選べません");
    EXPECT_FALSE(okEnabled);
}

TEST_F(BrowseFixture, CancelReturnsFalseAfterSelectionEventsWereReported) {
    TSHBrowseForFolderEx browse(nullptr, dialogs);
    browse.SelectFolder = TSelectFolder::sfManual;
    browse.SelectFolderName = base + "/a/b";
    Record(browse);
    // With no onModal script the run is rejected, yet the starting folder has already been
    // reported.
    EXPECT_FALSE(browse.Execute());  // the scripted user cancels
    EXPECT_EQ(reported, QStringList{base + "/a/b"});
}

TEST_F(BrowseFixture, ClientPlacementOnlyForAnOwnerFormThatExists) {
    QWidget owner;
    owner.move(120, 80);
    owner.resize(400, 300);
    QPoint placed;
    dialogs.onModal = [&placed](QDialog& dialog) {
        placed = dialog.pos();
        return int(QDialog::Rejected);
    };
    TSHBrowseForFolderEx browse(&owner, dialogs);
    browse.Execute();  // the owner's window does not exist yet: the system places it
    EXPECT_EQ(placed, QPoint(0, 0));
    owner.show();
    browse.Execute();
    // Once the owner is shown, the dialog is placed at the top-left of the owner's client area in
    // screen coordinates.
    EXPECT_EQ(placed, owner.mapToGlobal(QPoint(0, 0)));
}

}  // namespace
}  // namespace hx::uishared
