#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>

#include "tests/support/TempDir.h"
#include "tests/uishared/ScriptedDialogs.h"
#include "uishared/folderdlg/FolderBrowseDialog.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::uishared {
namespace {

struct BrowseFixture : ::testing::Test {
    test::TempDir dir;
    QString base = QString::fromStdString(dir.path());
    test::ScriptedDialogs dialogs;
    QStringList reported;  // every path the selection event reported
    QString dialogStatus, dialogRoot;
    bool okEnabled = true;

    void SetUp() override {
        test::MakeDirs(dir / "a/b");
        test::WriteFile(dir / "a/file.txt", "x");
    }

    void Record(TSHBrowseForFolderEx& browse) {
        browse.OnSelectionChanged = [this](TSHBrowseForFolderEx&, FolderBrowseDialog&,
                                           const QString& path, QString&,
                                           TOKButtonState&) { reported << path; };
    }
};

TEST_F(BrowseFixture, ManualSelectionFallsBackToTheDesktopUnlessItIsAFolder) {
    const struct {
        QString name;
        QString expected;
    } cases[] = {{"", "/"},
                 {base + "/a/file.txt", "/"},
                 {base + "/missing", "/"},
                 {base + "/a/b", base + "/a/b"},
                 {base + "/a/b/", base + "/a/b"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveBrowseFolder(TSelectFolder::sfManual, c.name), c.expected)
            << c.name.toStdString();
    }
    EXPECT_EQ(ResolveBrowseFolder(TSelectFolder::sfDrives, {}), "/");
    EXPECT_EQ(ResolveBrowseFolder(TRootFolder::rfManual, base + "/a"), base + "/a");
}

TEST_F(BrowseFixture, CentredPlacementIgnoresTheWorkAreaOffsetAndTruncates) {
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
    EXPECT_EQ(placed, owner.mapToGlobal(QPoint(0, 0)));
}

}  // namespace
}  // namespace hx::uishared
