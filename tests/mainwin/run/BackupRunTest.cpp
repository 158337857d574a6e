/*
 * Tests single runs of a shown pattern through the main window. They cover the copy, the two CP932
 * logs with CR LF line ends, the pane text, the status line saved back into the pattern, sounds,
 * progress bars, the tray icon, cancelling and end-of-session actions. Each test writes its store
 * values first, runs through the fixture, and then reads the destination tree, logs, pane and
 * pattern file. Several tests replace the engine's item backup with a lambda that acts from inside
 * the run, for example pressing cancel or sampling the window.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSystemTrayIcon>

#include "common/pattern/PatternListFile.h"
#include "mainwin/CommandLine.h"
#include "mainwin/MainWindowRunView.h"
#include "mainwin/run/BackupRun.h"
#include "mainwin/run/ItemArguments.h"
#include "platform/Cp932.h"
#include "platform/ErrorText.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/mainwin/run/BackupRunFixture.h"
#include "tests/mainwin/run/FakeVolumes.h"
#include "tests/support/TempDir.h"

namespace hx::mainwin::run {
namespace {

// The fixture's fixed clock as headers and the status line print it; every reading gives this text
// unless `clock` is set.
constexpr const char* kT = "2024年3月5日 14時7分9秒";

TEST_F(BackupRunTest, RunCopiesLogsAndSavesTheStatusWithThePattern) {
    Setting("logflg", "1");
    Setting("Sound", "1");
    Setting("WavFile", "/usr/share/sounds/done.wav");
    Run(MakePattern());

    // keepTree is off, so the content of src/ lands straight in dst with no src/ level.
    EXPECT_EQ(test::ListTreeText(dir / "dst"), "a.txt\nsub/\nsub/b.txt\n");
    const std::string T = kT;
    const std::string header = "【日次】 ---- 処理開始 ---- " + T;
    const std::string end = "【日次】 ---- 処理終了 ---- " + T + "　エラー数 0";
    // The main log holds the counting phase, the header, the count of updated files and the end
    // line, each ending in CR LF.
    EXPECT_EQ(Log("HX2000.log"), Sjis("---- ファイルカウント開始 ---- " + T + "\r\n" +
                                      "---- ファイルカウント終了 ---- " + T + "\r\n" + header +
                                      "\r\n更新ファイル数 2 個\r\n" + end + "\r\n"));
    // When nothing failed, the error log holds only the header and the end line.
    EXPECT_EQ(Log("HX20Err.log"), Sjis(header + "\r\n" + end + "\r\n"));
    // The engine's phase notes come between the header and the updated-files line.
    const std::string pane = Pane().toStdString();
    // rfind at position 0 checks that the pane starts with these lines; the pane ends its lines
    // with LF where the logs use CR LF.
    EXPECT_EQ(pane.rfind("---- ファイルカウント開始 ---- " + T + "\n" +
                             "---- ファイルカウント終了 ---- " + T + "\n" + header + "\n",
                         0),
              0u);
    EXPECT_TRUE(Pane().endsWith(QString::fromStdString("\n更新ファイル数 2 個\n" + end)));

    const std::string status = "最新バックアップ日 " + T + " 火曜日 エラー数 : 0 個";
    EXPECT_EQ(window->StatusPanel(0).text().toStdString(), status);
    EXPECT_EQ(ReadPattern(patternPath).statusLine, status);
    EXPECT_EQ(sounds, QStringList{"/usr/share/sounds/done.wav"});
    EXPECT_EQ(window->StatusPanel(2).text(), "100.00%");
    QTreeWidgetItem* destRow = window->ui().ListView_sub->topLevelItem(0);
    EXPECT_EQ(destRow->text(1), "1,234,567 バイト");
    EXPECT_EQ(destRow->text(2), "vfat");
    EXPECT_EQ(run->records().MailMsg.updated, "更新ファイル数：2");
    EXPECT_FALSE(run->busy());
    // No end action was asked for, so the session fake received no request.
    EXPECT_TRUE(session.requests.empty());
}

// A FIFO in the log's place is never opened (that would wait for a reader for good): the
// log is one that cannot be written.
TEST_F(BackupRunTest, ALogThatCannotBeWrittenIsReportedOnceAndCountsAsAnError) {
    Setting("logflg", "1");
    test::MakeDirs(dir / "logs");
    ASSERT_EQ(::mkfifo((dir / "logs/HX20Err.log").c_str(), 0600), 0);
    ::testing::internal::CaptureStderr();
    Run(MakePattern());
    const std::string stderrText = ::testing::internal::GetCapturedStderr();

    // The line gives the error code, the log path and the system text for EINVAL. It must appear
    // once in the pane and once on stderr, and it raises the end line's error count to 1.
    const std::string line = "Error:22 ログ書き込み  " + (dir / "logs/HX20Err.log") + " --- " +
                             platform::ErrorText(EINVAL);
    EXPECT_EQ(Pane().count(QString::fromStdString(line)), 1);
    EXPECT_EQ(stderrText, line + "\n");
    const std::string end = "【日次】 ---- 処理終了 ---- " + std::string(kT) + "　エラー数 1";
    EXPECT_TRUE(Pane().endsWith(QString::fromStdString(end)));
    EXPECT_NE(Log("HX2000.log").find(Sjis(end)), std::string::npos);
    // The copy itself still goes through.
    EXPECT_EQ(test::ListTreeText(dir / "dst"), "a.txt\nsub/\nsub/b.txt\n");
}

TEST_F(BackupRunTest, TheBarsAndPercentageStartEmptyWhateverTheLastRunLeft) {
    QString percent;
    int bar = -1, fileBar = -1;
    backupItem = [&](engine::Engine&, const engine::BackupItemArgs&) {
        percent = window->StatusPanel(2).text();
        bar = window->ui().ProgressBar1->value();
        fileBar = window->ui().PBar_fsize->value();
    };
    Open(MakePattern());
    // These values imitate what a previous run left: 100.00% and full bars. The run must clear
    // them before the engine starts.
    window->StatusPanel(2).setText(QStringLiteral("100.00%"));
    for (QProgressBar* last : {window->ui().ProgressBar1, window->ui().PBar_fsize}) {
        last->setMaximum(10);
        last->setValue(10);
    }

    // The lambda samples the percentage and bars when the engine's item call begins, which is
    // after the run's reset.
    run->Run(window->CurrentPattern(), false);

    EXPECT_EQ(percent, "0.00%");
    EXPECT_EQ(bar, 0);
    EXPECT_EQ(fileBar, 0);
}

TEST_F(BackupRunTest, LoggingOffWritesNoLogFile) {
    // logflg is unset, so no log folder appears, while the pane still shows the run.
    Run(MakePattern());
    EXPECT_EQ(test::ListTreeText(dir / "dst"), "a.txt\nsub/\nsub/b.txt\n");
    EXPECT_TRUE(Pane().contains(QStringLiteral("---- 処理開始 ----")));
    EXPECT_EQ(test::ListTreeText(dir.path()).find("logs"), std::string::npos);
}

TEST_F(BackupRunTest, DestinationsThatEndTheRunBeforeAnything) {
    struct Case {
        const char* name;
        std::optional<std::string> dest;
        const char* box;
    } cases[] = {
        {"no destination", std::nullopt, "バックアップ先が設定されてません。"},
        {"no root", std::string("backup/here"), "ルートディレクトリが存在しません。"},
    };
    // Each case ends the run at a box with only a Yes button, before the pane, logs, status line
    // or sound are touched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        Setting("logflg", "1");
        common::Pattern pattern = MakePattern();
        pattern.destinations.clear();
        if (c.dest) {
            common::DestinationRow row;
            // backup/here is relative, which this run refuses with the no-root box.
            row.path = *c.dest;
            pattern.destinations.push_back(row);
        }
        Run(pattern);
        ASSERT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.box)});
        EXPECT_EQ(dialogs.boxes[0].buttons,
                  std::vector<uishared::BoxButton>{uishared::BoxButton::Yes});
        EXPECT_EQ(Pane(), "");
        EXPECT_EQ(test::ListTreeText(dir.path()).find("logs"), std::string::npos);
        EXPECT_EQ(ReadPattern(patternPath).statusLine, "前回");
        EXPECT_TRUE(sounds.isEmpty());
    }
}

// Every copy would be its own source: the item is refused, and the run does not end as clean.
TEST_F(BackupRunTest, ADestinationLinkedToTheSourceFolderEndsTheRunWithOneErrorLine) {
    ASSERT_EQ(::symlink((dir / "src").c_str(), (dir / "dst").c_str()), 0);
    Run(MakePattern());

    const std::string line =
        "バックアップしません（バックアップ先がバックアップ元と同じフォルダです）  " +
        (dir / "dst/");
    EXPECT_EQ(Pane().count(QString::fromStdString(line)), 1);
    const std::string end = "【日次】 ---- 処理終了 ---- " + std::string(kT) + "　エラー数 1";
    EXPECT_TRUE(Pane().endsWith(QString::fromStdString(end)));
    // Exit status 1 marks a run that completed with error lines; clean runs give 0, and runs that
    // end early or are cancelled give 2.
    EXPECT_EQ(run->ExitStatus(), 1);
    // The source tree is unchanged: nothing was copied into it through the link.
    EXPECT_EQ(test::ListTreeText(dir / "src"), "a.txt\nsub/\nsub/b.txt\n");
}

TEST_F(BackupRunTest, EachMissingSourceTakenOutIsSaidInThePaneAndBothLogs) {
    Setting("logflg", "1");
    common::Pattern pattern = MakePattern();
    // Two sources that do not exist, one given as a folder and one as a file; the run drops both
    // before copying.
    for (const char* gone : {"unmounted/", "gone.txt"}) {
        common::SourceItemRow row;
        row.path = dir / gone;
        pattern.sources.push_back(row);
    }
    Run(pattern);

    EXPECT_EQ(test::ListTreeText(dir / "dst"), "a.txt\nsub/\nsub/b.txt\n");
    const std::string mainLog = Log("HX2000.log"), errorLog = Log("HX20Err.log");
    for (const char* gone : {"unmounted/", "gone.txt"}) {
        SCOPED_TRACE(gone);
        const std::string line =
            "バックアップ元が見つからないため、パターンから外しました  " + (dir / gone);
        EXPECT_EQ(Pane().count(QString::fromStdString(line)), 1);
        EXPECT_NE(mainLog.find(Sjis(line + "\r\n")), std::string::npos);
        EXPECT_NE(errorLog.find(Sjis(line + "\r\n")), std::string::npos);
    }
    // The removal stands, and the run counts as one with errors.
    EXPECT_EQ(ReadPattern(patternPath).sources, MakePattern().sources);
    EXPECT_EQ(run->ExitStatus(), 1);
}

TEST_F(BackupRunTest, VolumeLabelMismatchAsksAndNoStops) {
    common::Pattern pattern = MakePattern();
    pattern.options.checkVolumeLabel = true;
    pattern.options.volumeLabel = "BACKUP01";
    // The destination volume's label differs from the pattern's, so the run asks before going on.
    // No copies nothing and leaves the pane without a start line.
    volumes.facts.label = "OTHER";
    for (uishared::BoxButton answer : {uishared::BoxButton::No, uishared::BoxButton::Yes}) {
        dialogs.boxes.clear();
        // Run reopens the window on each pass, so each answer meets a fresh run.
        dialogs.answers = {answer};
        Run(pattern);
        ASSERT_EQ(
            dialogs.texts(),
            QStringList{"バックアップ先とボリュームラベルが一致しません。\r処理を続行しますか？"});
        EXPECT_TRUE(dialogs.boxes[0].position.has_value());
        const bool went = answer == uishared::BoxButton::Yes;
        EXPECT_EQ(test::ListTreeText(dir.path()).find("dst/a.txt") != std::string::npos, went);
        EXPECT_EQ(Pane().contains(QStringLiteral("処理開始")), went);
    }
    // A leading space still counts as a match for BACKUP01, so no box appears.
    volumes.facts.label = " BACKUP01";
    dialogs.boxes.clear();
    Run(pattern);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(BackupRunTest, CancelDuringTheRunMarksTheEndAndSkipsTheStatus) {
    Setting("logflg", "1");
    Setting("PgEnd", "1");
    int calls = 0;
    // The lambda presses cancel inside the engine's item call; the engine sees the flag at once.
    backupItem = [&](engine::Engine& engine, const engine::BackupItemArgs&) {
        ++calls;
        window->ui().Action_koushin_cancel->trigger();
        EXPECT_TRUE(engine.run().CancelRequested);
    };
    common::Pattern pattern = MakePattern();
    // A second row, src/a.txt, gives the run another row to reach after the cancel.
    pattern.sources.push_back(pattern.sources[0]);
    pattern.sources[1].path = dir / "src/a.txt";
    Run(pattern);

    EXPECT_EQ(calls, 2);  // the run goes through its rows; the engine stops at once in each
    const std::string end = std::string("【日次】 ---- 処理終了 ---- ") + kT +
                            "　エラー数 0 更新をキャンセルしました。";
    EXPECT_TRUE(Pane().endsWith(QString::fromStdString(end)));
    EXPECT_NE(Log("HX20Err.log").find(Sjis(end) + "\r\n"), std::string::npos);
    // A cancelled run leaves the status panel and the saved pattern as they were, yet with PgEnd
    // set it still closes afterward.
    EXPECT_EQ(window->StatusPanel(0).text(), "前回");
    EXPECT_EQ(ReadPattern(patternPath).statusLine, "前回");
    EXPECT_TRUE(run->closeAfterRun());  // the end actions still happen
}

TEST_F(BackupRunTest, TheRunsSaveCountsAsTheSaveCommandUnlessCancelled) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "finished");
        backupItem = [&](engine::Engine&, const engine::BackupItemArgs&) {
            if (cancel) window->ui().Action_koushin_cancel->trigger();
        };
        Open(MakePattern());
        // A reference, so it follows the window's own tracker through the run.
        const common::PatternChangeTracker& changes = window->PatternChanges();
        ASSERT_TRUE(window->LoadPatternIntoWindow(QString::fromStdString(patternPath)));
        ASSERT_FALSE(changes.Modified());
        ASSERT_FALSE(SaveEnabled());
        // Changed and back again: the options shown match the file as read.
        window->ui().CBox1->click();
        window->ui().CBox1->click();
        EXPECT_FALSE(changes.OptionsModified);
        EXPECT_TRUE(SaveEnabled());
        // A third click leaves the option different from the file; the run must then either save
        // it or leave it marked as changed.
        window->ui().CBox1->click();
        ASSERT_TRUE(changes.OptionsModified);

        // A finished run saves the pattern, which makes the loaded signature equal the current one
        // and disables Save. A cancelled run saves nothing, and the change stays.
        run->Run(window->CurrentPattern(), false);
        EXPECT_EQ(changes.Modified(), cancel);
        EXPECT_EQ(SaveEnabled(), cancel);
        EXPECT_EQ(changes.LoadedSignature == changes.CurrentSignature, !cancel);
        EXPECT_EQ(ReadPattern(patternPath).options.subfolders == window->ui().CBox1->isChecked(),
                  !cancel);
        if (cancel) continue;
        // Changing the option back is a change against the options as saved by the run.
        window->ui().CBox1->click();
        EXPECT_TRUE(changes.OptionsModified);
        EXPECT_TRUE(SaveEnabled());
    }
}

// The source list stays open to the user while a run counts and copies: what the run backs
// up and the marks it saves at its end are the rows as they stand when it reaches them.
TEST_F(BackupRunTest, ARowChangedDuringTheCountIsBackedUpAndSavedAsItStands) {
    test::MakeDirs(dir / "more");
    test::WriteFile(dir / "more/c.txt", "gamma");
    const struct Case {
        const char* what;
        bool checkedBefore;
        std::function<void(QTreeWidget&)> change;  // to the list, while the count runs
        int counted;
        const char* backedUp;
        std::vector<bool> savedMarks;
    } cases[] = {
        {"unchecked",
         true,
         [](QTreeWidget& list) { list.topLevelItem(1)->setCheckState(0, Qt::Unchecked); },
         2,
         "a.txt\nsub/\nsub/b.txt\n",
         {true, false}},
        {"checked",
         false,
         [](QTreeWidget& list) { list.topLevelItem(1)->setCheckState(0, Qt::Checked); },
         3,
         "a.txt\nc.txt\nsub/\nsub/b.txt\n",
         {true, true}},
        {"removed",
         true,
         [](QTreeWidget& list) { delete list.topLevelItem(1); },
         2,
         "a.txt\nsub/\nsub/b.txt\n",
         {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        common::Pattern pattern = MakePattern();
        pattern.destinations[0].path = dir / ("dst-" + std::string(c.what));
        // SrcNetLogin makes the run ask the share fake for a login at the first row, and that is
        // where the list is changed.
        pattern.sources[0].SrcNetLogin = true;  // the user acts while its share is asked for
        common::SourceItemRow more;
        more.path = dir / "more/";
        more.checked = c.checkedBefore;
        pattern.sources.push_back(more);
        int logins = 0;
        // Only the first login makes the change, so the later rows see the list already changed.
        shares.duringLogin = [&] {
            if (logins++ == 0) c.change(*window->ui().ListView_main);
        };
        Run(pattern);

        // ProgressTotal is the file count: 2 for src/ alone, and 3 when more/c.txt is counted too,
        // as in the checked case.
        EXPECT_EQ(window->Host().Run().ProgressTotal, c.counted);
        EXPECT_EQ(test::ListTreeText(pattern.destinations[0].path), c.backedUp);
        std::vector<bool> marks;
        for (const common::SourceItemRow& row : ReadPattern(patternPath).sources)
            marks.push_back(row.checked);
        // The saved check marks follow the list at the end: a removed row is gone, and a changed
        // mark is kept.
        EXPECT_EQ(marks, c.savedMarks);
    }
}

TEST_F(BackupRunTest, TheTrayIconShowsTheBusyImageWhileTheRunCopiesWhenAnimIsOn) {
    for (bool anim : {false, true}) {
        SCOPED_TRACE(anim ? "Anim on" : "Anim off");
        Setting("Anim", anim ? "1" : "0");
        std::vector<int> indexDuringCopy;
        std::vector<qint64> iconDuringCopy;
        backupItem = [&](engine::Engine&, const engine::BackupItemArgs&) {
            // Sampled during the copy: image 1 shows only when Anim is on. After the run, both the
            // index and the icon are back at image 0.
            indexDuringCopy.push_back(window->RunViews().TrayImages().iconIndex());
            iconDuringCopy.push_back(window->TrayIcon()->icon().cacheKey());
        };
        Run(MakePattern());
        const TrayIconImages& images = window->RunViews().TrayImages();
        EXPECT_EQ(indexDuringCopy, std::vector<int>{anim ? 1 : 0});
        ASSERT_EQ(iconDuringCopy.size(), 1u);
        EXPECT_EQ(iconDuringCopy[0] == images.image(1).cacheKey(), anim);
        EXPECT_FALSE(images.image(1).isNull());
        EXPECT_EQ(images.iconIndex(), 0);
        EXPECT_EQ(window->TrayIcon()->icon().cacheKey(), images.image(0).cacheKey());
    }
}

TEST_F(BackupRunTest, EndActionsGoOnAfterARefusedShutDown) {
    // HardOff with the -e and -s arguments leads to one PowerOff request. The refusal text becomes
    // the pane's last line, and the close after the run still follows.
    Setting("HardOff", "1");
    session.refusal = "logind: refused";
    Run(MakePattern(), {"-e", "-s"});
    EXPECT_EQ(session.requests, std::vector<platform::SessionEnd>{platform::SessionEnd::PowerOff});
    EXPECT_TRUE(Pane().endsWith("logind: refused"));
    EXPECT_TRUE(run->closeAfterRun());
}

TEST_F(BackupRunTest, TheHeaderAndTheMailStartNameOneReadingOfTheClock) {
    int readings = 0;
    // Each call returns a time one second after the previous one, so the header and the mail start
    // would differ if they read the clock separately.
    clock = [&] {  // a second passes between any two readings
        std::tm next = fixed;
        next.tm_sec += readings++;
        std::mktime(&next);
        return next;
    };
    Run(MakePattern());
    const QString start = QString::fromStdString(run->records().MailMsg.start);
    // Takes the time after the full-width colon of the mail start and expects the same text in the
    // pane's header.
    const QString startTime = start.mid(start.indexOf("：") + 1);
    EXPECT_TRUE(start.startsWith("バックアップ開始日時：2024年3月5日 14時")) << start.toStdString();
    EXPECT_TRUE(Pane().contains("【日次】 ---- 処理開始 ---- " + startTime + "\n"))
        << Pane().toStdString();
}

TEST_F(BackupRunTest, TheLogoffQuestionComesAfterTheRefusalLine) {
    Setting("WinLogoff", "1");
    session.refusal = "logind: refused";
    QString paneAtQuestion;
    // The box callback saves the pane as it is when the log-off question shows, proving the
    // refusal line was already there.
    dialogs.onBox = [&](const uishared::BoxRequest&) { paneAtQuestion = Pane(); };
    dialogs.answers = {uishared::BoxButton::No};
    Run(MakePattern(), {"-e"});
    ASSERT_EQ(dialogs.texts(), QStringList{"Windowsをログオフしますか?"});
    EXPECT_EQ(dialogs.boxes[0].icon, uishared::BoxIcon::Question) << "as the close's question";
    EXPECT_TRUE(paneAtQuestion.endsWith("\nlogind: refused"));
    // Nothing is written to the pane after the No answer.
    EXPECT_EQ(Pane(), paneAtQuestion);
}

// A bar whose range is empty shows a moving pattern, as if work went on: after a run of no
// file, or of files of no byte, each bar rests still.
TEST_F(BackupRunTest, EveryBarRestsStillAtTheEndOfARun) {
    struct Case {
        const char* name;
        std::vector<std::string> files;  // in the source folder
        bool series;
    } cases[] = {
        {"no file", {}, false},
        {"only empty files", {"empty1", "empty2"}, false},
        {"series of no file", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds src and dst from scratch.
        std::filesystem::remove_all(dir / "src");
        std::filesystem::remove_all(dir / "dst");
        test::MakeDirs(dir / "src");
        for (const std::string& name : c.files)
            test::WriteFile(dir / ("src/" + name), "");
        // The pattern list names only the fixture's pattern, so the series case runs it once.
        ASSERT_TRUE(common::WritePatternList(
            DataPath("hx2000.pat"), common::PatternListKind::Succession, {{true, patternPath}}));
        Open(MakePattern());
        run->Run(window->CurrentPattern(), c.series);
        ASSERT_EQ(run->ExitStatus(), 0) << Pane().toStdString();
        for (QProgressBar* bar : {window->ui().ProgressBar1, window->ui().PBar_fsize}) {
            // An empty range such as 0..0 would show the moving pattern, so each bar must keep its
            // minimum below its maximum, with its value at the minimum.
            EXPECT_LT(bar->minimum(), bar->maximum()) << bar->objectName().toStdString();
            EXPECT_LE(bar->value(), bar->minimum()) << bar->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace hx::mainwin::run
