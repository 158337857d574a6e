/*
 * Drives RestoreRun against a real window whose services are fakes: FakeVolumes for media checks,
 * ScriptedShares for share logins, a FaultyFileSystem for failing reads, a fixed clock, and a
 * restoreFolder hook that records each call and then, unless turned off, runs the real engine
 * restore. Each test builds the window and RestoreRun through Open, presses the restore button
 * with the window's current pattern, and checks the pane lines, the restored tree, the dialog
 * boxes and the run state.
 */
#include "mainwin/MainWindowRunView.h"
#include "mainwin/run/RestoreRun.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <cerrno>

#include "engine/restore/RestoreFolder.h"
#include "platform/Attributes.h"
#include "platform/ErrorText.h"
#include "platform/FileInfo.h"
#include "platform/Paths.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/mainwin/run/FakeVolumes.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/TempDir.h"
#include "uishared/PathText.h"
#include "uishared/folderdlg/FolderBrowseDialog.h"

namespace hx::mainwin::run {
namespace {

// Modification time placed on every fixture file; the first test checks that a restored file keeps
// it.
constexpr std::int64_t kT0 = 1600000000;
// The text the fixed clock set in SetUp is shown as, so every start, end and cancel line can be
// matched exactly.
constexpr const char* kT = "2024年3月5日 14時7分9秒";
const std::string kStart = std::string(" ---- リストア開始 ---- ") + kT;
const std::string kEnd = std::string(" ---- リストア終了 ---- ") + kT;
// The cancel line when no file has been restored yet, which both tests that cancel before the
// first file expect.
const std::string kCancelledEmpty = std::string(" ---- リストア中止 (0 ファイル) ---- ") + kT;

// A share service that answers with `result` and `error` and records what it was asked.
class ScriptedShares : public platform::ShareLogin {
public:
    // The default answer lets a login succeed; the table test sets kShareLoginFailed for the
    // failing case.
    int result = platform::kShareConnected;
    int error = 0;
    // Each share passed to Login, in call order, so a test can see whether a login was tried at
    // all.
    std::vector<std::string> logins;
    int Login(const std::string& share, const std::string&, const std::string&) override {
        logins.push_back(share);
        // errno is set before returning, so a caller that reads errno after a failed login gets
        // `error`; the failed-login case expects the EACCES text in the pane.
        errno = error;
        return result;
    }
    void Logoff(const std::string&) override {}
};

// One call of the restoreFolder hook: the backup folder it was given and the folder it restored
// into.
struct Restored {
    std::string backup, restore;
    bool operator==(const Restored&) const = default;
};

// Owns the temp tree, the fakes handed to RestoreRun and the window; `window` and `restore` are
// only made in Open, so a test calls Open or RestoreInto before pressing the button.
struct RestoreRunTest : test::MainWindowFixture {
    test::TempDir dir;
    test::FakeVolumes volumes;
    ScriptedShares shares;
    test::FaultyFileSystem files;
    std::tm fixed{};
    std::unique_ptr<TFrmMain> window;
    std::unique_ptr<RestoreRun> restore;
    // Filled by the hook; a backup path arrives with a trailing slash added, except the root,
    // which stays "/".
    std::vector<Restored> restored;
    // Runs inside each engine call, before the real restore of that folder.
    std::function<void()> duringRestore;
    // False makes the hook only record the call and run `duringRestore`, so no file is copied.
    bool realEngine = true;

    void SetUp() override {
        // tm_year 124 is 2024 and tm_mon 2 is March, counted from zero, giving 5 March 2024
        // 14:07:09 as in kT; tm_isdst -1 leaves daylight saving unknown.
        fixed.tm_year = 124, fixed.tm_mon = 2, fixed.tm_mday = 5, fixed.tm_hour = 14;
        fixed.tm_min = 7, fixed.tm_sec = 9, fixed.tm_isdst = -1;
        File("bk/a.txt", "alpha");
        File("bk/sub/b.txt", "beta");
        // A read-only backup file, to check that the restore copies over a read-only target and
        // keeps the attribute.
        File("bk/ro.txt", "read-only");
        ReadOnly(dir / "bk/ro.txt");
        test::MakeDirs(dir / "bk/empty");
        test::MakeDirs(dir / "out");
    }

    void File(const std::string& relative, const std::string& content) {
        // Every file gets the same mtime, kT0, so restored times can be compared.
        test::PlaceFile(dir / relative, content, kT0);
    }

    static void ReadOnly(const std::string& path) {
        ASSERT_TRUE(
            platform::SetAttributes(path, platform::kAttrReadOnly | platform::kAttrArchive));
    }

    // A backup destination row at `path`; `login` turns on the network login, which uses the fixed
    // user and password.
    static common::DestinationRow Destination(const std::string& path, bool login = false) {
        common::DestinationRow row;
        row.path = path;
        row.DestNetLogin = login;
        row.DestNetUser = "user";
        row.DestNetPassword = "pw";
        return row;
    }

    // The window showing `destinations`, the restore folder `folder` on the restore page.
    void Open(std::vector<common::DestinationRow> destinations, const std::string& folder) {
        // A new window on each call, so each case of the table test starts from a fresh window and
        // pattern.
        window = MakeWindow();
        common::Pattern pattern;
        pattern.destinations = std::move(destinations);
        // Only the destinations matter: the restore takes its backup folders from them, and the
        // sources stay empty.
        window->ShowPattern(pattern);
        window->ui().Panel_res_dir->setText(uishared::PathText(folder));
        // The restore page is shown before the run; a finished restore switches back to the first
        // page.
        window->ui().PControl1->setCurrentWidget(window->ui().TSheet3);
        RestoreServices services;
        services.volumes = &volumes;
        services.shares = &shares;
        services.files = &files;
        services.now = [this] { return fixed; };
        services.restoreFolder = [this](engine::Engine& engine, const std::string& backup,
                                        const std::string& into) {
            restored.push_back({backup, into});
            if (duringRestore) duringRestore();
            // The real engine restore runs after `duringRestore`, so a cancel or close made there
            // takes effect before the first file is copied.
            if (realEngine) (void)engine::RestoreFolder(engine, backup, into);
        };
        // Made after the window because it takes the window's run view; a second Open replaces
        // both.
        restore = std::make_unique<RestoreRun>(window->RunViews().View(), services);
    }

    // Restores the single backup folder bk into `folder` by pressing the restore button.
    void RestoreInto(const std::string& folder) {
        Open({Destination(dir / "bk")}, folder);
        restore->Button_restroe_runClick(window->CurrentPattern());
    }

    QStringList PaneLines() const {
        QString pane = window->ui().RichEdit1->toPlainText();
        // Splitting an empty text would give one empty line, so an empty pane becomes an empty
        // list.
        return pane.isEmpty() ? QStringList{} : pane.split('\n');
    }
    // A path as the pane shows it.
    QString Shown(const std::string& path) const {
        // The pane shows paths in display form, shortened by the window, so expected lines are
        // built the same way.
        return window->ShortenPath(QString::fromStdString(platform::DisplayPath(path)));
    }
    // The copy line for one file, backup path first: "a.txt" gives <dir>/bk/a.txt -->
    // <dir>/out/a.txt.
    QString CopyLine(const std::string& relative) const {
        return Shown(dir / ("bk/" + relative)) + " --> " + Shown(dir / ("out/" + relative));
    }
};

// The first run creates sub with a folder line and does not recreate the empty folder. The second
// run finds sub already there, copies over read-only targets and resets the earlier error count to
// zero.
TEST_F(RestoreRunTest, RestoresIntoAnEmptyFolderAndAgainOverReadOnlyFiles) {
    RestoreInto(dir / "out");

    EXPECT_EQ(test::ListTreeText(dir / "out"), "a.txt\nro.txt\nsub/\nsub/b.txt\n");
    EXPECT_EQ(test::ReadFile(dir / "out/sub/b.txt"), "beta");
    EXPECT_EQ(platform::StatPath(dir / "out/a.txt")->mtime.tv_sec, kT0);
    EXPECT_TRUE(platform::GetAttributes(dir / "out/ro.txt") & platform::kAttrReadOnly);
    const QString out = Shown(dir / "out/");
    EXPECT_EQ(PaneLines(),
              (QStringList{QString::fromStdString(kStart), "リストアファイル　取得中..." + out,
                           "復元処理中...　" + out, CopyLine("a.txt"), CopyLine("ro.txt"),
                           "フォルダ作成...　" + Shown(dir / "out/sub"), CopyLine("sub/b.txt"),
                           QString::fromStdString(kEnd)}));
    EXPECT_EQ(window->ui().PControl1->currentWidget(), window->ui().TSheet1);
    EXPECT_EQ(restored, (std::vector<Restored>{{dir / "bk/", dir / "out"}}));
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_FALSE(window->RunBusy());

    File("bk/ro.txt", "read-only v2");
    ReadOnly(dir / "bk/ro.txt");
    ReadOnly(dir / "out/a.txt");  // made read-only by the user meanwhile
    window->Host().Run().ErrorCount = 3;
    window->ui().RichEdit1->clear();
    restore->Button_restroe_runClick(window->CurrentPattern());

    EXPECT_EQ(test::ReadFile(dir / "out/ro.txt"), "read-only v2");
    EXPECT_TRUE(platform::GetAttributes(dir / "out/ro.txt") & platform::kAttrReadOnly);
    // The restored a.txt loses the read-only flag the user set, because its backup copy has none.
    EXPECT_FALSE(platform::GetAttributes(dir / "out/a.txt") & platform::kAttrReadOnly);
    EXPECT_EQ(PaneLines(),
              (QStringList{QString::fromStdString(kStart), "リストアファイル　取得中..." + out,
                           "復元処理中...　" + out, CopyLine("a.txt"), CopyLine("ro.txt"),
                           CopyLine("sub/b.txt"), QString::fromStdString(kEnd)}));
    EXPECT_EQ(window->Host().Run().ErrorCount, 0);
}

TEST_F(RestoreRunTest, ChecksBeforeTheRestore) {
    // Only the hook's record is checked here, so no case copies any files.
    realEngine = false;
    const std::string share = "//host/share/bk";
    struct Case {
        const char* name;
        std::string folder;
        std::vector<common::DestinationRow> destinations;
        int login = platform::kShareConnected;
        bool removable = false, optical = false, writable = true;
        std::deque<uishared::BoxButton> answers{};
        QStringList boxes{};
        std::vector<std::string> paneLines{};  // between nothing and the end
        std::vector<Restored> restored{};
        std::vector<std::string> logins{};
        // In these cases the write probe runs once whenever the medium is removable or optical,
        // except with a share destination.
        int probes = 0;
    } cases[] = {
        {.name = "blank folder",
         .folder = "  ",
         .destinations = {Destination(dir / "bk")},
         .boxes = {"リストア先のフォルダを指定してください。"}},
        {.name = "no destination",
         .folder = dir / "out",
         .destinations = {},
         .removable = true,
         .paneLines = {kStart, kEnd},
         .probes = 1},
        {.name = "root and a longer destination",
         .folder = dir / "out",
         .destinations = {Destination("/"), Destination(dir / "bk")},
         .paneLines = {kStart, kEnd},
         .restored = {{"/", dir / "out"}, {dir / "bk/", dir / "out"}}},
        {.name = "login off",
         .folder = dir / "out",
         .destinations = {Destination(share)},
         .paneLines = {kStart, kEnd},
         .restored = {{share + "/", dir / "out"}}},
        {.name = "login connected",
         .folder = dir / "out",
         .destinations = {Destination(share, true)},
         .paneLines = {"Network resource connection: //host/share", kStart, kEnd},
         .restored = {{share + "/", dir / "out"}},
         .logins = {share}},
        {.name = "login failed",
         .folder = dir / "out",
         .destinations = {Destination(share, true)},
         .login = platform::kShareLoginFailed,
         .paneLines = {"Network resource connection Error: " + platform::ErrorText(EACCES)},
         .logins = {share}},
        {.name = "network destination: no probe",
         .folder = dir / "out",
         .destinations = {Destination(share)},
         .removable = true,
         .writable = false,
         .paneLines = {kStart, kEnd},
         .restored = {{share + "/", dir / "out"}}},
        {.name = "removable not writable, Yes",
         .folder = dir / "out",
         .destinations = {Destination(dir / "bk")},
         .removable = true,
         .writable = false,
         .answers = {uishared::BoxButton::Yes},
         .boxes = {"メディアの準備が出来てません！又は書き込み禁止です！処理をつづけますか？"},
         .paneLines = {kStart, kEnd},
         .restored = {{dir / "bk/", dir / "out"}},
         .probes = 1},
        {.name = "removable not writable, No",
         .folder = dir / "out",
         .destinations = {Destination(dir / "bk")},
         .removable = true,
         .writable = false,
         .answers = {uishared::BoxButton::No},
         .boxes = {"メディアの準備が出来てません！又は書き込み禁止です！処理をつづけますか？"},
         .probes = 1},
        {.name = "optical not writable",
         .folder = dir / "out",
         .destinations = {Destination(dir / "bk")},
         .optical = true,
         .writable = false,
         .boxes = {"リストア先にＣＤ－ＲＯＭは選択できません。"},
         .probes = 1},
    };
    // The cases share one fixture, so every fake and every recorded value is reset for each case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        dialogs.answers = c.answers;
        restored.clear();
        shares.logins.clear();
        shares.result = c.login;
        shares.error = EACCES;
        volumes.facts.removable = c.removable;
        volumes.facts.optical = c.optical;
        volumes.writable = c.writable;
        volumes.probes = 0;
        Open(c.destinations, c.folder);
        engine::RunState& run = window->Host().Run();
        run.ErrorCount = 7;
        // Set beforehand so the checks below can tell a restore that started, which clears both,
        // from one that stopped earlier.
        run.CancelRequested = true;

        restore->Button_restroe_runClick(window->CurrentPattern());

        EXPECT_EQ(dialogs.texts(), c.boxes);
        for (const uishared::BoxRequest& box : dialogs.boxes) {
            // The medium question is placed as the window's questions are; errors are not.
            EXPECT_EQ(box.position.has_value(), box.buttons.size() == 2);
            if (box.buttons.size() == 1) {
                EXPECT_EQ(box.buttons[0], uishared::BoxButton::Yes);
            }
        }
        QStringList lines;
        for (const std::string& line : c.paneLines)
            lines << QString::fromStdString(line);
        EXPECT_EQ(PaneLines(), lines);
        EXPECT_EQ(restored, c.restored);
        EXPECT_EQ(shares.logins, c.logins);
        EXPECT_EQ(volumes.probes, c.probes);
        // A restore counts as started if it restored a folder or wrote both the start and end
        // lines; "login connected" has three lines, "login failed" only one.
        const bool started = !c.restored.empty() || c.paneLines.size() >= 2;
        // A restore that stops before it starts leaves the run state as it was.
        EXPECT_EQ(run.ErrorCount, started ? 0 : 7);
        EXPECT_EQ(run.CancelRequested, !started);
        EXPECT_FALSE(window->RunBusy());
    }
}

TEST_F(RestoreRunTest, CancelEndsTheRestoreAtOnceAndNothingStartsInsideIt) {
    int calls = 0;
    bool busyInside = false;
    duringRestore = [&] {
        // Only the first call acts; a second call shows that the next folder still reaches the
        // hook after the cancel.
        if (++calls > 1) return;
        busyInside = window->RunBusy();
        // A backup, the decode button and a second restore pressed during the restore must start
        // nothing; then the cancel command stops the rest.
        window->RunBackup(false);
        window->ui().Button_decode->click();
        restore->Button_restroe_runClick(window->CurrentPattern());
        window->ui().Action_koushin_cancel->trigger();
    };
    Open({Destination(dir / "bk"), Destination(dir / "bk/sub")}, dir / "out");
    restore->Button_restroe_runClick(window->CurrentPattern());

    EXPECT_TRUE(busyInside);
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_EQ(calls, 2);  // each folder's restore ends at once
    EXPECT_EQ(PaneLines(), (QStringList{QString::fromStdString(kStart),
                                        QString::fromStdString(kCancelledEmpty)}));
    // The cancel came before the real engine copied its first file, so nothing was restored.
    EXPECT_EQ(test::ListTreeText(dir / "out"), "");
    EXPECT_FALSE(window->RunBusy());

    window->RunBackup(false);
    EXPECT_EQ(runs, std::vector<bool>{false});
}

TEST_F(RestoreRunTest, ACancelledRestoreSaysSoWithTheFilesRestoredAndTheBarStartsEmpty) {
    QString percentAtStart;
    int barAtStart = -1;
    int calls = 0;
    duringRestore = [&] {
        // The first call captures the progress shown as the first folder starts; the second call
        // cancels.
        if (++calls == 1) {
            percentAtStart = window->StatusPanel(2).text();
            barAtStart = window->ui().ProgressBar1->value();
        } else {
            window->ui().Action_koushin_cancel->trigger();  // F7 after the first folder
        }
    };
    // bk/sub goes first, so only b.txt is restored before the cancel, and the cancel line counts 1
    // file.
    Open({Destination(dir / "bk/sub"), Destination(dir / "bk")}, dir / "out");
    window->StatusPanel(2).setText(QStringLiteral("100.00%"));  // what the last run left
    window->ui().ProgressBar1->setMaximum(10);
    window->ui().ProgressBar1->setValue(10);

    restore->Button_restroe_runClick(window->CurrentPattern());

    EXPECT_EQ(percentAtStart, "0.00%");
    EXPECT_EQ(barAtStart, 0);
    EXPECT_EQ(test::ListTreeText(dir / "out"), "b.txt\n");
    EXPECT_EQ(PaneLines().last().toStdString(),
              " ---- リストア中止 (1 ファイル) ---- " + std::string(kT));
    // A cancelled restore writes its cancel line in place of the end line.
    EXPECT_EQ(PaneLines().count(QString::fromStdString(kEnd)), 0);
}

TEST_F(RestoreRunTest, AWindowClosedDuringTheRestoreClosesAfterIt) {
    bool visibleAfterClose = false;
    duringRestore = [&] {
        // A close during the restore leaves the window visible until the restore returns; the
        // window goes only once events are processed.
        window->close();
        visibleAfterClose = window->isVisible();
    };
    Open({Destination(dir / "bk")}, dir / "out");
    window->show();
    restore->Button_restroe_runClick(window->CurrentPattern());

    EXPECT_TRUE(visibleAfterClose);
    // The close cancels the restore before its first file.
    EXPECT_EQ(PaneLines(), (QStringList{QString::fromStdString(kStart),
                                        QString::fromStdString(kCancelledEmpty)}));
    EXPECT_EQ(test::ListTreeText(dir / "out"), "");
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
}

// The folder dialog opens at the field's folder, or at home when the field is empty. Accepting
// writes the choice to the field. BrowsedFolder takes the dialog's last selection even when the
// dialog is cancelled.
TEST_F(RestoreRunTest, TheFolderButtonTakesTheFolderChosenInTheWindowsBrowseDialog) {
    test::MakeDirs(dir / "out/one");
    test::MakeDirs(dir / "out/two");
    const QString one = QString::fromStdString(dir / "out/one");
    const QString two = QString::fromStdString(dir / "out/two");
    Open({Destination(dir / "bk")}, "");
    QString caption, startedAt;
    dialogs.onModal = [&](QDialog& dialog) {
        // The modal dialog here is a FolderBrowseDialog, so the cast lets the test read and set
        // its selection.
        auto& browser = static_cast<uishared::FolderBrowseDialog&>(dialog);
        caption = dialog.windowTitle();
        startedAt = browser.SelectedFolder();
        browser.SelectFolder(one);
        return int(QDialog::Accepted);
    };
    window->ui().Spb_res_folder->click();
    EXPECT_EQ(startedAt, QDir::homePath()) << "an empty field: the home folder";
    EXPECT_EQ(window->ui().Panel_res_dir->text(), one);
    EXPECT_EQ(window->BrowsedFolder, one);

    // A cancelled dialog changes nothing; each opens at the folder its field shows.
    dialogs.onModal = [&](QDialog& dialog) {
        startedAt = static_cast<uishared::FolderBrowseDialog&>(dialog).SelectedFolder();
        static_cast<uishared::FolderBrowseDialog&>(dialog).SelectFolder(two);
        return int(QDialog::Rejected);
    };
    window->ui().Spb_res_folder->click();
    EXPECT_EQ(startedAt, one);
    EXPECT_EQ(window->ui().Panel_res_dir->text(), one);
    // A rejected dialog still leaves its last selection in BrowsedFolder, while the field keeps
    // one.
    EXPECT_EQ(window->BrowsedFolder, two);
    dialogs.onModal = [&](QDialog& dialog) {
        startedAt = static_cast<uishared::FolderBrowseDialog&>(dialog).SelectedFolder();
        return int(QDialog::Rejected);
    };
    window->ui().Spb_res_folder->click();
    // The next dialog opens at the field's folder, one, not at BrowsedFolder's two.
    EXPECT_EQ(startedAt, one);
    EXPECT_FALSE(caption.isEmpty());
}

TEST_F(RestoreRunTest, BadFilesGetErrorLinesAndNothingIsDeleted) {
    // A name with a newline and a name with a byte invalid in UTF-8 are still copied.
    File("bk/line\nbreak.txt", "newline");
    File(std::string("bk/bad\xff.txt"), "broken utf-8");
    File("bk/unreadable.txt", "backed up");
    // Reading this backup file fails with EIO, while a different file of the same name already
    // sits in the restore folder.
    files.FailOpenRead(dir / "bk/unreadable.txt", EIO);
    File("out/unreadable.txt", "user's own");
    RestoreInto(dir / "out");

    const QStringList lines = PaneLines();
    EXPECT_TRUE(lines.contains(CopyLine("line\nbreak.txt"))) << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.contains(CopyLine("bad\xff.txt")));
    EXPECT_TRUE(lines.contains("Error:5 " + CopyLine("unreadable.txt") + " --- " +
                               QString::fromStdString(platform::ErrorText(EIO))));
    EXPECT_EQ(lines.back().toStdString(), kEnd);
    EXPECT_EQ(test::ReadFile(dir / "out/line\nbreak.txt"), "newline");
    // The failed copy leaves the existing target as it was.
    EXPECT_EQ(test::ReadFile(dir / "out/unreadable.txt"), "user's own");
    EXPECT_EQ(test::ReadFile(dir / "out/sub/b.txt"), "beta");
    EXPECT_EQ(window->Host().Run().ErrorCount, 1);

    // A restore folder that cannot be made: one line names it, nothing is tried, the backup
    // stays as it is.
    File("blocker", "a file where the folder should be");
    dialogs.boxes.clear();
    window->ui().RichEdit1->clear();
    RestoreInto(dir / "blocker/out");
    // The count is reset at the start, and the one folder error brings it back to 1.
    EXPECT_EQ(window->Host().Run().ErrorCount, 1);
    EXPECT_TRUE(PaneLines().contains("Error:20 フォルダ作成  " + Shown(dir / "blocker/out") +
                                     " --- " +
                                     QString::fromStdString(platform::ErrorText(ENOTDIR))))
        << PaneLines().join("\n").toStdString();
    // No restore step runs for a folder that cannot be made.
    EXPECT_FALSE(PaneLines().contains("復元処理中...　" + Shown(dir / "blocker/out/")));
    EXPECT_EQ(test::ReadFile(dir / "blocker"), "a file where the folder should be");
    EXPECT_EQ(test::ReadFile(dir / "bk/a.txt"), "alpha");
    EXPECT_EQ(PaneLines().back().toStdString(), kEnd);
}

}  // namespace
}  // namespace hx::mainwin::run
