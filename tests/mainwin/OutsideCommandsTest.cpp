/*
 * Tests the main window's commands that start other programs: the log viewer, opening and
 * searching folders, file properties, help, web pages and the option tool. MakeOutsideWindow
 * builds a TFrmMain whose services put opened URLs and properties requests into the fixture's
 * vectors, unless desktopOpener is set, in which case the window runs xdg-open itself and the test
 * narrows PATH with PathOnly. A started program reports its arguments, working folder and open
 * descriptors in a record file that AwaitRecord polls. Failures to start appear as boxes in the
 * fixture's dialogs.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <chrono>
#include <filesystem>
#include <thread>

#include "mainwin/PatternLists.h"
#include "mainwin/ProgramBlock.h"
#include "mainwin/commands/OutsideCommands.h"
#include "platform/SingleInstanceLock.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/support/TempDir.h"
#include "uishared/dialogs/DesktopOpen.h"
#include "uishared/dialogs/HelpService.h"
#include "uishared/folderdlg/FolderBrowseDialog.h"

namespace hx::test {
namespace {

// The stand-in's record, once it has written it.
std::string AwaitRecord(const std::string& path) {
    // Polls every 20 ms for up to 1500 rounds, about 30 seconds, because the started program
    // writes the file while the test runs on.
    for (int i = 0; i < 1500 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A file still missing after the wait gives a fixed text, so EXPECT_EQ fails with a readable
    // difference instead of a read error.
    return std::filesystem::exists(path) ? ReadFile(path) : "(no record)";
}

// MakeOutsideWindow reads these fields, so a test sets executableFolder and desktopOpener before
// it builds the window.
struct OutsideCommandsTest : MainWindowFixture {
    TempDir dir;
    // Paths handed to showProperties, in call order.
    std::vector<QString> properties;
    QString executableFolder;
    bool desktopOpener = false;  // the window opens through the desktop's opener itself

    // When desktopOpener is false, openUrl appends each URL to opened and reports success; when it
    // is true, openUrl is left unset. The tray is reported unavailable in every case.
    std::unique_ptr<mainwin::TFrmMain> MakeOutsideWindow() {
        mainwin::MainWindowServices services(dialogs, store, programFolder, &patterns);
        services.trayAvailable = [] { return false; };
        if (!desktopOpener) {
            services.openUrl = [this](const QUrl& url) {
                opened.push_back(url);
                return true;
            };
        }
        services.showProperties = [this](const QString& path) { properties.push_back(path); };
        // Help looks for HX2000.chm and the option tool for hxopt in this folder, as the help and
        // option tool tests show.
        services.executableFolder = executableFolder;
        return std::make_unique<mainwin::TFrmMain>(std::move(services));
    }

    // A window whose source list holds one file, selected.
    std::unique_ptr<mainwin::TFrmMain> MakeWindowWithASelectedFile() {
        auto window = MakeOutsideWindow();
        common::SourceItemRow file;
        // The space in the path lets later tests check that it reaches an opener as one argument.
        file.path = "/data/a b/file.txt";
        mainwin::ShowSourceRows(*window->ui().ListView_main, {file});
        Select(*window->ui().ListView_main, 0);
        return window;
    }

    // A negative row clears both the selection and the current item, so commands find no row;
    // otherwise the row is made current and selected together.
    static void Select(QTreeWidget& list, int row) {
        list.clearSelection();
        if (row < 0) {
            list.setCurrentItem(nullptr);
            return;
        }
        list.setCurrentItem(list.topLevelItem(row));
        list.topLevelItem(row)->setSelected(true);
    }
};

// The log folder holds a space, quotes and a word starting with a dash, so the record shows
// whether the path arrives as one argument. The working folder is the program folder, and only
// descriptors 0, 1 and 2 are open in the child.
TEST_F(OutsideCommandsTest, LogViewerGetsTheLogPathAsOneArgumentInTheDataFolder) {
    const std::string logDir = dir / "log dir \"q\" -x/";
    const std::string record = dir / "record";
    setenv("HX_RECORD_FILE", record.c_str(), 1);
    // LogEdit names the viewer program; here it is the recording program, so its start can be
    // checked.
    ASSERT_TRUE(store.WriteText("Settings", "LogEdit", HX_RECORD_START).ok());
    ASSERT_TRUE(store.WriteText("Settings", "logdir", logDir).ok());
    // LogFile gives the base name and the window adds .log, as the expected argument "my log.log"
    // shows.
    ASSERT_TRUE(store.WriteText("Settings", "LogFile", "my log").ok());
    MakeDirs(logDir);
    WriteFile(logDir + "my log.log", "");
    // Action_err_logfile opens HX20Err.log, a fixed name in the same log folder.
    WriteFile(logDir + "HX20Err.log", "");
    auto window = MakeOutsideWindow();
    const std::string cwd = "cwd=" + QDir(programFolder).absolutePath().toStdString() + "\n";

    window->ui().Action_logfile_sansyo->trigger();
    EXPECT_EQ(AwaitRecord(record), "arg=" + logDir + "my log.log\n" + cwd + "fds=0 1 2 \n");
    // Removing the record makes the next AwaitRecord wait for the second start instead of reading
    // the first one's file.
    std::filesystem::remove(record);
    window->ui().Action_err_logfile->trigger();
    EXPECT_EQ(AwaitRecord(record), "arg=" + logDir + "HX20Err.log\n" + cwd + "fds=0 1 2 \n");

    EXPECT_TRUE(dialogs.boxes.empty());
    unsetenv("HX_RECORD_FILE");

    // A viewer that is no program is named in one box, with the reason.
    const std::string missing = dir / "no such viewer";
    // A viewer path that does not exist fails with ENOENT, and the box text must equal
    // StartFailureText built from that path and code.
    ASSERT_TRUE(store.WriteText("Settings", "LogEdit", missing).ok());
    window->ui().Action_logfile_sansyo->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text,
              uishared::StartFailureText(QString::fromStdString(missing), ENOENT));
    EXPECT_TRUE(dialogs.boxes[0].text.contains(QString::fromStdString(missing)));
    EXPECT_EQ(dialogs.boxes[0].icon, uishared::BoxIcon::Error);
}

// ReadLogViewerStart takes the program, log path and logging flag from the store and the data
// folder. With nothing stored the program is xdg-open, the normal log is HX2000.log and the error
// log is HX20Err.log, both under the data folder.
TEST_F(OutsideCommandsTest, LogViewerStartsFollowTheSettingsAndTheirDefaults) {
    const std::string data = "/data/";
    auto normal =
        mainwin::commands::ReadLogViewerStart(store, mainwin::commands::LogKind::Normal, data);
    EXPECT_EQ(normal.program, "xdg-open") << "no viewer set: the desktop's opener";
    EXPECT_EQ(normal.logPath, "/data/HX2000.log") << "the file the runs write";
    EXPECT_FALSE(normal.logging);
    auto error =
        mainwin::commands::ReadLogViewerStart(store, mainwin::commands::LogKind::Error, data);
    EXPECT_EQ(error.logPath, "/data/HX20Err.log");
    // ErrLogFile "e" gives /data/e.log: the data folder, then the stored base name, then .log.
    ASSERT_TRUE(store.WriteText("Settings", "ErrLogFile", "e").ok());
    ASSERT_TRUE(store.WriteText("Settings", "LogEdit", "mousepad").ok());
    ASSERT_TRUE(store.WriteBool("Settings", "logflg", true).ok());
    error = mainwin::commands::ReadLogViewerStart(store, mainwin::commands::LogKind::Error, data);
    EXPECT_EQ(error.program, "mousepad");
    EXPECT_TRUE(error.logging);
    EXPECT_EQ(error.logPath, "/data/e.log");
}

// A source row opens the folder that holds the file, or the row itself when its path ends in a
// slash, with that slash dropped. A destination opens its path as it stands, and search on a
// destination adds a trailing slash, as /mnt/backup/ shows. With no selection the Explorer
// commands open the home folder and the search commands open nothing.
TEST_F(OutsideCommandsTest, ExplorerAndSearchOpenTheRowsFolder) {
    auto window = MakeOutsideWindow();
    common::SourceItemRow file, folder, odd;
    file.path = "/data/a b/file.txt";
    folder.path = "/data/dir/";
    // A path with a leading dash, quotes and a newline must still go out as one local-file URL.
    odd.path = "/data/-x \"q\"\nz/f";
    mainwin::ShowSourceRows(*window->ui().ListView_main, {file, folder, odd});
    common::DestinationRow root, backup;
    root.path = "/";
    backup.path = "/mnt/backup";
    mainwin::ShowDestinationRows(*window->ui().ListView_sub, {root, backup});

    const struct Case {
        const char* action;
        bool source;
        int row;
        QString expected;  // empty: nothing opened
    } cases[] = {
        {"Action_open_exp", true, 0, "/data/a b"},
        {"Action_open_exp", true, 1, "/data/dir"},
        {"Action_open_exp", true, 2, "/data/-x \"q\"\nz"},
        {"Action_open_exp", true, -1, QDir::homePath()},
        {"Action_open_findfile", true, 0, "/data/a b"},
        {"Action_open_findfile", true, 1, "/data/dir"},
        {"Action_open_findfile", true, -1, ""},
        {"Action_open_exp_after", false, 0, "/"},
        {"Action_open_exp_after", false, 1, "/mnt/backup"},
        {"Action_open_exp_after", false, -1, QDir::homePath()},
        {"Action_open_after_findfile", false, 0, "/"},
        {"Action_open_after_findfile", false, 1, "/mnt/backup/"},
        {"Action_open_after_findfile", false, -1, ""},
    };
    for (const Case& c : cases) {
        opened.clear();
        Select(c.source ? *window->ui().ListView_main : *window->ui().ListView_sub, c.row);
        window->findChild<QAction*>(c.action)->trigger();
        // An empty expectation means no URL may reach openUrl for this case.
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(opened.empty()) << c.action << " row " << c.row;
            continue;
        }
        ASSERT_EQ(opened.size(), 1u) << c.action << " row " << c.row;
        // Each target is sent as a file URL, so toLocalFile gives back the exact folder path.
        EXPECT_TRUE(opened[0].isLocalFile());
        EXPECT_EQ(opened[0].toLocalFile(), c.expected) << c.action << " row " << c.row;
    }
}

// The folder browse dialog is driven through dialogs.onModal: the hook records the dialog's
// caption and starting folder, then accepts with choose selected, or rejects when choose is empty.
TEST_F(OutsideCommandsTest, ExplorerAndSearchOnAFolderChosenInTheBrowseDialog) {
    MakeDirs(dir / "a b");
    MakeDirs(dir / "c");
    const QString ab = QString::fromStdString(dir / "a b"), c = QString::fromStdString(dir / "c");
    auto window = MakeOutsideWindow();
    QString caption, startedAt, choose;
    dialogs.onModal = [&](QDialog& dialog) {
        auto& browse = dynamic_cast<uishared::FolderBrowseDialog&>(dialog);
        caption = browse.findChild<QLabel*>()->text();
        startedAt = browse.SelectedFolder();
        // An empty choose acts as a cancel.
        if (choose.isEmpty()) return int(QDialog::Rejected);
        browse.SelectFolder(choose);
        return int(QDialog::Accepted);
    };
    choose = ab;
    window->ui().Action_exp->trigger();
    // Each command puts its own caption on the dialog's label.
    EXPECT_EQ(caption, "エクスプローラで開くフォルダの選択");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toLocalFile(), ab);

    choose.clear();  // cancelled: nothing opens, the next use starts where this one was
    window->ui().Action_exp->trigger();
    // startedAt is the folder the dialog opened on, so it shows the Explorer command still
    // starting at ab after the cancel.
    EXPECT_EQ(startedAt, ab);
    EXPECT_EQ(opened.size(), 1u);

    choose = c;
    window->ui().Action_findfile->trigger();
    EXPECT_EQ(caption, "検索ダイアログの開くフォルダ選択");
    // The search command does not start at the folder the Explorer command last used.
    EXPECT_NE(startedAt, ab) << "search starts afresh";
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].toLocalFile(), c);
    // BrowsedFolder holds the last folder chosen in a browse dialog, here the search command's.
    EXPECT_EQ(window->BrowsedFolder, c);
}

// With no selected row nothing reaches showProperties; with one, the row's full file path is
// passed as it stands.
TEST_F(OutsideCommandsTest, PropertiesOfTheSelectedSourceRowOnly) {
    auto window = MakeOutsideWindow();
    common::SourceItemRow file;
    file.path = "/data/a b/file.txt";
    mainwin::ShowSourceRows(*window->ui().ListView_main, {file});
    window->ui().Action_propreties->trigger();
    EXPECT_TRUE(properties.empty());
    Select(*window->ui().ListView_main, 0);
    window->ui().Action_propreties->trigger();
    EXPECT_EQ(properties, std::vector<QString>{"/data/a b/file.txt"});
}

// Help opens HX2000.chm in executableFolder through openUrl. When the file is absent, one box from
// HelpFileMissingText names the expected path and nothing is opened.
TEST_F(OutsideCommandsTest, HelpOpensTheFileBesideTheProgramOrSaysItIsMissing) {
    executableFolder = QString::fromStdString(dir.path()) + "/";
    auto window = MakeOutsideWindow();
    window->ui().Action_help->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text,
              uishared::HelpFileMissingText(executableFolder + "HX2000.chm"));
    EXPECT_TRUE(opened.empty());

    // Once the file exists, the second trigger opens it and adds no box.
    WriteFile(dir / "HX2000.chm", "ITSF");
    window->ui().Action_help->trigger();
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(executableFolder + "HX2000.chm"));
    // F1 is bound to the help command.
    EXPECT_EQ(window->ui().Action_help->shortcut(), QKeySequence(Qt::Key_F1));
}

// Both web commands use https, and the website shares the online help's host.
TEST_F(OutsideCommandsTest, WebPagesGoOverHttps) {
    auto window = MakeOutsideWindow();
    window->ui().Action_onlinehelp->trigger();
    window->ui().Action_open_website->trigger();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].scheme(), "https");
    EXPECT_EQ(opened[0].path(), "/modules/onlinehelp/");
    EXPECT_EQ(opened[1].scheme(), "https");
    EXPECT_EQ(opened[1].host(), opened[0].host());
}

// PATH holds only `folder` while it lives.
class PathOnly {
public:
    // A missing PATH is saved as an empty string, so the destructor then sets PATH empty instead
    // of unsetting it.
    explicit PathOnly(const std::string& folder) : saved_(getenv("PATH") ? getenv("PATH") : "") {
        setenv("PATH", folder.c_str(), 1);
    }
    // Restoring in the destructor puts PATH back even when an ASSERT ends the test early.
    ~PathOnly() { setenv("PATH", saved_.c_str(), 1); }

private:
    std::string saved_;
};

// PATH holds only a folder where xdg-open links to the recording program, so each command's target
// must reach the opener as its single argument. Only the text before "cwd=" is compared.
TEST_F(OutsideCommandsTest, FoldersHelpAndPagesGoToTheDesktopsOpener) {
    MakeDirs(dir / "bin");
    // The link is named xdg-open so the window finds it by PATH lookup.
    ASSERT_EQ(symlink(HX_RECORD_START, (dir / "bin/xdg-open").c_str()), 0);
    executableFolder = QString::fromStdString(dir.path()) + "/";
    WriteFile(dir / "HX2000.chm", "ITSF");
    desktopOpener = true;
    auto window = MakeWindowWithASelectedFile();
    const std::string record = dir / "record";
    setenv("HX_RECORD_FILE", record.c_str(), 1);
    PathOnly path(dir / "bin");

    const struct Case {
        const char* action;
        std::string target;
    } cases[] = {
        {"Action_open_exp", "/data/a b"},
        {"Action_open_findfile", "/data/a b"},
        {"Action_help", dir / "HX2000.chm"},
        {"Action_open_website", "https://www.zanmaku.com/"},
    };
    for (const Case& c : cases) {
        // Removing the record before each trigger makes AwaitRecord wait for this command's start.
        std::filesystem::remove(record);
        window->findChild<QAction*>(c.action)->trigger();
        const std::string started = AwaitRecord(record);
        EXPECT_EQ(started.substr(0, started.find("cwd=")), "arg=" + c.target + "\n") << c.action;
    }
    EXPECT_TRUE(dialogs.boxes.empty());
    unsetenv("HX_RECORD_FILE");
}

// PATH names an empty folder, so xdg-open cannot be found. Each command must show exactly one
// error box, owned by the window, with the ENOENT text for xdg-open.
TEST_F(OutsideCommandsTest, NoDesktopOpenerIsSaidInOneBoxPerCommand) {
    MakeDirs(dir / "empty bin");
    executableFolder = QString::fromStdString(dir.path()) + "/";
    WriteFile(dir / "HX2000.chm", "ITSF");
    desktopOpener = true;
    auto window = MakeOutsideWindow();
    PathOnly path(dir / "empty bin");
    const QString expected = uishared::StartFailureText("xdg-open", ENOENT);
    for (const char* action :
         {"Action_open_exp", "Action_open_exp_after", "Action_help", "Action_onlinehelp"}) {
        // Clearing per command shows that every trigger makes its own single box.
        dialogs.boxes.clear();
        window->findChild<QAction*>(action)->trigger();
        ASSERT_EQ(dialogs.boxes.size(), 1u) << action;
        EXPECT_EQ(dialogs.boxes[0].text, expected) << action;
        EXPECT_EQ(dialogs.boxes[0].icon, uishared::BoxIcon::Error) << action;
        EXPECT_EQ(dialogs.boxes[0].owner, window.get()) << action;
    }
    // The text begins with a fixed sentence that names the program in brackets and ends with a
    // line break, ahead of the reason.
    EXPECT_TRUE(expected.startsWith("「xdg-open」を起動できませんでした。\n"))
        << expected.toStdString();
}

// The opener may find no program for a file, or the program may fail: it ends with a failure
// status, which is said in a box as a failed start is, when it comes.
TEST_F(OutsideCommandsTest, AnOpenerThatEndsInFailureIsSaidWhenItEnds) {
    MakeDirs(dir / "bin");
    MakeDirs(dir / "logs");
    WriteFile(dir / "logs/HX2000.log", "");
    // logdir points the log viewer command at dir/logs, where HX2000.log exists, so that file is
    // its target.
    ASSERT_TRUE(store.WriteText("Settings", "logdir", dir / "logs/").ok());
    desktopOpener = true;
    auto window = MakeWindowWithASelectedFile();
    PathOnly path(dir / "bin");

    const struct Case {
        const char* action;
        int exitCode;
        QString target;
        QString reason;  // empty: no box
    } cases[] = {
        {"Action_open_exp", 0, "/data/a b", {}},
        {"Action_open_exp", 3, "/data/a b",
         "この種類のファイルを開くアプリケーションが見つかりません。"},
        {"Action_logfile_sansyo", 4, QString::fromStdString(dir / "logs/HX2000.log"),
         "開くアプリケーションがエラーで終了しました。"},
        {"Action_open_exp", 9, "/data/a b", "終了コード 9 で終了しました。"},
    };
    // expected counts the boxes due so far. It grows only for cases with a reason, and boxes build
    // up across cases because the list is never cleared.
    std::size_t expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action + std::to_string(c.exitCode));
        const std::string ended = dir / "ended";
        std::filesystem::remove(ended);
        // Each case rewrites xdg-open as a script that creates the ended file and exits with the
        // case's code.
        WriteFile(dir / "bin/xdg-open",
                  "#!/bin/sh\n: > '" + ended + "'\nexit " + std::to_string(c.exitCode) + "\n");
        ASSERT_EQ(chmod((dir / "bin/xdg-open").c_str(), 0755), 0);
        window->findChild<QAction*>(c.action)->trigger();
        // Right after the trigger, before any events run, no new box may exist: the failure is
        // reported only once the opener has finished.
        EXPECT_TRUE(dialogs.boxes.size() == expected) << "nothing said before the opener ends";
        if (!c.reason.isEmpty()) ++expected;
        // Runs events every 10 ms for up to 3000 rounds, about 30 seconds, until the opener has
        // run and the due box has come. The exit is noticed only while events are processed, so
        // the loop must run them.
        for (int i = 0;
             i < 3000 && (dialogs.boxes.size() < expected || !std::filesystem::exists(ended));
             ++i) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // For exit code 0 the count stays the same, so a successful open shows no box.
        ASSERT_EQ(dialogs.boxes.size(), expected);
        if (c.reason.isEmpty()) continue;
        const uishared::BoxRequest& box = dialogs.boxes.back();
        // The text names the opener and the target, and the next line gives a reason chosen by the
        // exit code: 3 and 4 have fixed texts, and other codes such as 9 state the number.
        EXPECT_EQ(box.text, "「xdg-open」で「" + c.target + "」を開けませんでした。\n" + c.reason);
        EXPECT_EQ(box.icon, uishared::BoxIcon::Error);
        EXPECT_EQ(box.owner, window.get());
    }
}

// The option tool hxopt, found in executableFolder, starts with the single argument -no and only
// descriptors 0, 1 and 2 open. It holds no copy of the instance lock: once the test drops its
// lock, a new acquisition succeeds while the tool is still running.
TEST_F(OutsideCommandsTest, OptionToolStartsAloneWithNoLockOfOurs) {
    MakeDirs(dir / "tools dir");
    executableFolder = QString::fromStdString(dir / "tools dir") + "/";
    ASSERT_EQ(symlink(HX_RECORD_START, (dir / "tools dir/hxopt").c_str()), 0);
    const std::string record = dir / "record", release = dir / "release";
    setenv("HX_RECORD_FILE", record.c_str(), 1);
    setenv("HX_RECORD_WAIT", release.c_str(), 1);
    // The test takes the instance lock as the running program would, so a lock carried into the
    // child would show as held elsewhere.
    auto lock = platform::TryAcquireInstanceLock(mainwin::kInstanceName);
    ASSERT_TRUE(lock.ok() && !lock->heldElsewhere());

    auto window = MakeOutsideWindow();
    // The command is visible because hxopt exists beside the program.
    ASSERT_TRUE(window->ui().Action_hx_sql->isVisible());
    window->ui().Action_hx_sql->trigger();
    const std::string started = AwaitRecord(record);
    EXPECT_EQ(started.substr(0, started.find("cwd=")), "arg=-no\n");
    EXPECT_NE(started.find("fds=0 1 2 \n"), std::string::npos) << started;
    EXPECT_TRUE(dialogs.boxes.empty());

    // The first program ends while the option tool runs: a new one takes the lock.
    lock->lock.reset();
    auto next = platform::TryAcquireInstanceLock(mainwin::kInstanceName);
    ASSERT_TRUE(next.ok());
    EXPECT_FALSE(next->heldElsewhere());
    // Writing the file named by HX_RECORD_WAIT lets the waiting tool end.
    WriteFile(release, "");
    unsetenv("HX_RECORD_FILE");
    unsetenv("HX_RECORD_WAIT");
}

// Without hxopt the command is hidden but still runs when triggered, and it reports "Exec Error 2"
// (ENOENT). A file without execute permission gives 13 (EACCES). Both come as boxes, and the
// second uses the error icon.
TEST_F(OutsideCommandsTest, OptionToolThatCannotStartGivesItsErrorNumber) {
    executableFolder = QString::fromStdString(dir.path()) + "/";
    auto window = MakeOutsideWindow();
    EXPECT_FALSE(window->ui().Action_hx_sql->isVisible()) << "no option tool beside the program";
    window->ui().Action_hx_sql->trigger();
    WriteFile(dir / "hxopt", "#!/bin/sh\n");
    // Mode 0644 leaves out execute permission, so starting the file fails.
    ASSERT_EQ(chmod((dir / "hxopt").c_str(), 0644), 0);
    window->ui().Action_hx_sql->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].text, "Exec Error 2");
    EXPECT_EQ(dialogs.boxes[1].text, "Exec Error 13");
    EXPECT_EQ(dialogs.boxes[1].icon, uishared::BoxIcon::Error);
}

}  // namespace
}  // namespace hx::test
