// The continuous mode of the backup run over the pattern list, in the window with scripted
// dialogs.
#include <QProgressBar>

#include "common/pattern/PatternListFile.h"
#include "platform/TextFile.h"
#include "tests/mainwin/StoreWrites.h"
#include "tests/mainwin/run/BackupRunFixture.h"

namespace hx::mainwin::run {
namespace {

// One engine call seen by RecordCalls: the paths and extensions it received and the window title
// at that moment.
struct Call {
    std::string source, destination;
    std::vector<std::string> extensions;
    QString title;
};

// Fixture for series runs. Each entry is its own pattern file, backing up into dst-<name>, and is
// listed in hx2000.pat in the data folder.
struct ContinuousRunTest : BackupRunTest {
    std::vector<Call> calls;

    // A pattern file `name`.hxp in the test folder backing up src/ into dst-`name`.
    std::string Entry(const std::string& name, const std::string& extensions = "") {
        common::Pattern pattern = MakePattern();
        // This status line differs from the shown pattern's, so a rewritten status shows that the
        // entry's run was saved, and a kept one shows that it was not.
        pattern.statusLine = "未実行";
        pattern.destinations[0].path = dir / ("dst-" + name);
        pattern.options.excludedExtensions = extensions;
        const std::string path = dir / (name + ".hxp");
        WritePattern(path, pattern);
        return path;
    }

    // The pattern list as lines after its header; written as given, CP932 and CR LF.
    void WriteList(const std::vector<std::string>& lines) {
        // The list starts with this header line; each entry then takes two lines, an enable flag
        // and a path.
        std::vector<std::string> all{"Hozonix2000 Pratice Succession File"};
        all.insert(all.end(), lines.begin(), lines.end());
        ASSERT_TRUE(platform::WriteTextFile(DataPath("hx2000.pat"), all).ok());
    }

    // Records each engine call instead of copying.
    void RecordCalls(std::function<void(const engine::BackupItemArgs&)> also = {}) {
        backupItem = [this, also](engine::Engine&, const engine::BackupItemArgs& call) {
            calls.push_back(
                {call.sourcePath, call.destinationPath, call.extensionList, window->windowTitle()});
            if (also) also(call);
        };
    }

    // The series with the window showing the pattern 日次, unchanged since it was read.
    void RunSeries() {
        Open(MakePattern());
        ASSERT_TRUE(window->LoadPatternIntoWindow(QString::fromStdString(patternPath)));
        // The title is set by hand to the shown pattern's caption, which the series must restore
        // at its end.
        window->setWindowTitle(PatternTitle(QString::fromStdString(patternPath)));
        // true runs the series from the pattern list rather than the shown pattern.
        run->Run(window->CurrentPattern(), true);
    }

    std::vector<std::string> Destinations() const {
        std::vector<std::string> result;
        for (const Call& c : calls)
            result.push_back(c.destination.substr(c.destination.rfind('/') + 1));
        return result;
    }
};

TEST_F(ContinuousRunTest, EnabledEntriesUpToTheFirstEmptyLineRunEachWithItsOwnPattern) {
    Setting("logflg", "1");
    const std::string a = Entry("A"), b = Entry("B"), x = Entry("X"), y = Entry("Y"),
                      c = Entry("C");
    const std::string missing = dir / "M.hxp";
    // Only entries flagged exactly True run. X (False) and Y (lowercase true) are skipped, the
    // missing M is reported and passed over, and the empty line ends the list before C.
    WriteList({"False", x, "True", a, "True", missing, "true", y, "True", b, "", "True", c});
    const std::string xBefore = test::ReadFile(x), yBefore = test::ReadFile(y);
    RunSeries();

    EXPECT_EQ(test::ListTreeText(dir / "dst-A"), "a.txt\nsub/\nsub/b.txt\n");
    EXPECT_EQ(test::ListTreeText(dir / "dst-B"), "a.txt\nsub/\nsub/b.txt\n");
    for (const char* notRun : {"dst-X/", "dst-Y/", "dst-C/", "M.hxp"})
        EXPECT_EQ(test::ListTreeText(dir.path()).find(notRun), std::string::npos) << notRun;
    const std::string status =
        std::string("最新バックアップ日 ") + "2024年3月5日 14時7分9秒" + " 火曜日 エラー数 : 0 個";
    EXPECT_EQ(ReadPattern(a).statusLine, status);
    EXPECT_EQ(ReadPattern(b).statusLine, status);
    // The skipped entries' files stay byte for byte the same, and the series never saves the shown
    // pattern's status.
    EXPECT_EQ(test::ReadFile(x), xBefore);
    EXPECT_EQ(test::ReadFile(y), yBefore);
    EXPECT_EQ(ReadPattern(patternPath).statusLine, "前回");

    // The missing entry is named in the pane and the error log, and the series went on.
    const QString missingLine = QString::fromStdString(missing) + " は読み込めませんでした。";
    EXPECT_TRUE(Pane().contains(missingLine));
    EXPECT_NE(Log("HX20Err.log").find(Sjis(missingLine.toStdString())), std::string::npos);
    const std::string mainLog = Log("HX2000.log");
    // The main log announces each entry's run with its file name, in list order.
    const std::size_t lineA =
        mainLog.find(Sjis("連続実行モード->>バックアップパターン(A.hxp)\r\n"));
    const std::size_t lineB =
        mainLog.find(Sjis("連続実行モード->>バックアップパターン(B.hxp)\r\n"));
    EXPECT_NE(lineA, std::string::npos);
    EXPECT_NE(lineB, std::string::npos);
    EXPECT_LT(lineA, lineB);
    EXPECT_NE(mainLog.find(Sjis("【B】 ---- 処理終了 ----")), std::string::npos);

    // The shown pattern is back, under its caption, and the next save goes to its file.
    EXPECT_EQ(window->windowTitle(), "Hozonix2000 - バックアップパターン(日次)");
    EXPECT_EQ(window->State().PatternPath().toStdString(), patternPath);
    EXPECT_EQ(window->ui().ListView_sub->topLevelItem(0)->text(0).toStdString(), dir / "dst");
    EXPECT_EQ(run->ExitStatus(), 1);  // completed, with an error line
}

TEST_F(ContinuousRunTest, SeriesThatEndEarlyKeepTheEntryShownAndSkipTheEndActions) {
    struct Case {
        const char* name;
        bool noDestination, labelMismatch;
        QStringList boxes;
    } cases[] = {
        {"entry without destination", true, false, {"バックアップ先が設定されてません。"}},
        {"label question No",
         false,
         true,
         {"バックアップ先とボリュームラベルが一致しません。\r処理を続行しますか？"}},
    };
    // Each case stops the series at the second entry: the window keeps showing B, neither the
    // close nor the exit happens, and the exit status is 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Setting("PgEnd", "1");
        calls.clear();
        dialogs.boxes.clear();
        RecordCalls();
        const std::string first = Entry("A"), third = Entry("C");
        common::Pattern broken = MakePattern();
        if (c.noDestination) broken.destinations.clear();
        broken.options.checkVolumeLabel = c.labelMismatch;
        broken.options.volumeLabel = "NO-SUCH-LABEL";
        const std::string second = dir / "B.hxp";
        WritePattern(second, broken);
        WriteList({"True", first, "True", second, "True", third});
        dialogs.answers = {uishared::BoxButton::No};
        RunSeries();
        EXPECT_EQ(dialogs.texts(), c.boxes);
        EXPECT_EQ(Destinations(), std::vector<std::string>{"dst-A"});
        EXPECT_EQ(window->windowTitle(), "Hozonix2000 - バックアップパターン(B)");
        EXPECT_EQ(window->State().PatternName, "B");
        EXPECT_FALSE(run->closeAfterRun());
        EXPECT_FALSE(window->Flags().ExitRequested);
        EXPECT_EQ(run->ExitStatus(), 2);
        EXPECT_FALSE(run->busy());
    }
}

TEST_F(ContinuousRunTest, WithoutAShownPatternTheWindowEndsEmptyWithDefaults) {
    RecordCalls();
    WriteList({"True", Entry("A", "txt")});
    Open(MakePattern());
    window->setWindowTitle("Hozonix2000");
    // Clears the shown pattern's identity, so the series has no pattern to return to.
    window->SetPatternIdentity({}, {});
    run->Run(window->CurrentPattern(), true);
    EXPECT_EQ(Destinations(), std::vector<std::string>{"dst-A"});
    EXPECT_EQ(window->windowTitle(), "Hozonix2000");
    EXPECT_EQ(window->ui().ListView_main->topLevelItemCount(), 0);
    EXPECT_EQ(window->ui().ListView_sub->topLevelItemCount(), 0);
    EXPECT_EQ(window->ui().EdtFileExt->text(), "");
    // After such a series the window is emptied and its options reset; the pattern path shrinks to
    // the bare extension.
    EXPECT_TRUE(window->ui().CBox22->isChecked());  // back at its default
    EXPECT_FALSE(window->ui().Action_pat_koshin->isEnabled());
    EXPECT_FALSE(window->PatternChanges().Modified());
    EXPECT_EQ(window->State().PatternPath(), ".hxp");
}

TEST_F(ContinuousRunTest, EachEntryTakesItsOwnExtensionsAndAtMost150EntriesRun) {
    RecordCalls();
    std::vector<std::string> lines{"True", Entry("A", "txt,doc"), "True", Entry("B")};
    const std::string c = Entry("C");
    // With A and B, that makes 151 enabled entries; only the first 150 run.
    for (int i = 0; i < 149; ++i) {
        lines.push_back("True");
        lines.push_back(c);
    }
    WriteList(lines);
    RunSeries();
    ASSERT_EQ(calls.size(), 150u);
    // Each entry's comma-separated extensions become dotted entries: "txt,doc" gives .txt and
    // .doc, and an empty list gives none.
    EXPECT_EQ(calls[0].extensions, (std::vector<std::string>{".txt", ".doc"}));
    EXPECT_TRUE(calls[1].extensions.empty());
    EXPECT_EQ(calls[0].title, "Hozonix2000 - バックアップパターン(A)");
    EXPECT_EQ(calls[1].title, "Hozonix2000 - バックアップパターン(B)");
}

TEST_F(ContinuousRunTest, ACancelInTheFirstEntryEndsEveryLaterOneCancelledWithoutSaving) {
    Setting("PgEnd", "1");
    // Cancel is pressed in the first entry's engine call. The later entries still reach the
    // engine, but each of them ends cancelled.
    RecordCalls([this](const engine::BackupItemArgs&) {
        if (calls.size() == 1) window->ui().Action_koushin_cancel->trigger();
    });
    const std::string a = Entry("A"), b = Entry("B"), c = Entry("C");
    WriteList({"True", a, "True", b, "True", c});
    RunSeries();
    EXPECT_EQ(Destinations(), (std::vector<std::string>{"dst-A", "dst-B", "dst-C"}));
    for (const char* name : {"A", "B", "C"}) {
        EXPECT_TRUE(Pane().contains(QString("【%1】 ---- 処理終了 ---- ").arg(name)));
        // No entry's status is saved, since each one ended cancelled.
        EXPECT_EQ(ReadPattern(dir / (std::string(name) + ".hxp")).statusLine, "未実行");
    }
    EXPECT_EQ(Pane().count("更新をキャンセルしました。"), 3);
    EXPECT_EQ(window->windowTitle(), "Hozonix2000 - バックアップパターン(日次)");
    EXPECT_TRUE(run->closeAfterRun());  // the end actions follow a cancelled series
    EXPECT_EQ(run->ExitStatus(), 2);
}

TEST_F(ContinuousRunTest, ACloseDuringTheSeriesCancelsItAndClosesAfterIt) {
    // Closing the window mid-series does not exit at once: it cancels the rest, and the exit
    // follows the series.
    RecordCalls([this](const engine::BackupItemArgs&) {
        if (calls.size() == 1) {
            EXPECT_TRUE(window->RunInProgress());
            window->close();
            EXPECT_FALSE(window->Flags().ExitRequested);  // not in the middle of the run
        }
    });
    WriteList({"True", Entry("A"), "True", Entry("B")});
    // Watches the settings store so the test can count the writes made during the series.
    test::StoreWrites writes(store.path());
    RunSeries();
    EXPECT_EQ(Pane().count("更新をキャンセルしました。"), 2);
    EXPECT_TRUE(window->Flags().ExitRequested);
    EXPECT_EQ(writes.Take(), 1);  // the layout, once
    EXPECT_EQ(window->ExitStatus(), 2);
}

TEST_F(ContinuousRunTest, BadListsGiveClearErrorsAndLoseNothing) {
    const std::string good = Entry("A");
    const std::string garbage = dir / "G.hxp";
    test::WriteFile(garbage, "not a pattern\r\n");
    const std::string text = dir / "notes.txt";
    test::WriteFile(text, "my notes\r\n");
    // Per case: the destinations that ran, the line expected in the pane, and the exit status. An
    // entry that cannot be read costs a line and status 1 while later entries still run. A list
    // that cannot be used runs nothing, with status 2. A file listed twice runs twice.
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> ran;
        QString errorLine;
        int status;
    } cases[] = {
        {"list ending in a flag line", {"True", good, "True"}, {}, "hx2000.pat", 2},
        {"relative path",
         {"True", "A.hxp", "True", good},
         {"dst-A"},
         "A.hxp は読み込めませんでした。",
         1},
        {"not a pattern file",
         {"True", text, "True", good},
         {"dst-A"},
         QString::fromStdString(text) + " は読み込めませんでした。",
         1},
        {"unreadable pattern",
         {"True", garbage, "True", good},
         {"dst-A"},
         QString::fromStdString(garbage) + " は読み込めませんでした。",
         1},
        {"pattern file gone",
         {"True", dir / "gone.hxp", "True", good},
         {"dst-A"},
         QString::fromStdString(dir / "gone.hxp") + " は読み込めませんでした。",
         1},
        {"listed twice", {"True", good, "True", good}, {"dst-A", "dst-A"}, {}, 0},
        {"empty list", {}, {}, "実行するバックアップパターンがありません。", 2},
        {"no entry enabled", {"False", good}, {}, "実行するバックアップパターンがありません。", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        dialogs.boxes.clear();
        RecordCalls();
        WriteList(c.lines);
        RunSeries();
        EXPECT_EQ(Destinations(), c.ran);
        // A series left to run never waits at a box: the line says it all.
        EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.front().text.toStdString();
        if (!c.errorLine.isEmpty()) {
            EXPECT_TRUE(Pane().contains(c.errorLine)) << Pane().toStdString();
        }
        EXPECT_EQ(run->ExitStatus(), c.status);
        // Files that could not be read as patterns are left untouched.
        EXPECT_EQ(test::ReadFile(garbage), "not a pattern\r\n");
        EXPECT_EQ(test::ReadFile(text), "my notes\r\n");
    }
}

TEST_F(ContinuousRunTest, APathOutsideCp932IsRunFromAUtf8List) {
    RecordCalls();
    test::MakeDirs(dir / "😀");
    common::Pattern pattern = MakePattern();
    pattern.destinations[0].path = dir / "dst-emoji";
    const std::string path = dir / "😀/E.hxp";
    WritePattern(path, pattern);
    WriteList({"True", path});
    // The list was written with a UTF-8 byte order mark because the emoji path has no CP932 form;
    // the series reads such a list as well.
    ASSERT_EQ(test::ReadFile(DataPath("hx2000.pat")).rfind("\xEF\xBB\xBF", 0), 0u);
    RunSeries();
    EXPECT_EQ(Destinations(), std::vector<std::string>{"dst-emoji"});
    EXPECT_EQ(run->ExitStatus(), 0);
    // A rewritten status line shows the pattern under the emoji folder was saved after its run.
    EXPECT_NE(ReadPattern(path).statusLine, "前回");
}

TEST_F(ContinuousRunTest, AChangedShownPatternIsOfferedForSavingFirst) {
    RecordCalls();
    WriteList({"True", Entry("A")});
    Open(MakePattern());
    ASSERT_TRUE(window->LoadPatternIntoWindow(QString::fromStdString(patternPath)));
    window->ui().CBox1->click();
    const std::string before = test::ReadFile(patternPath);
    // No declines the save offer: the file stays as it was, and the series still runs its one
    // entry.
    dialogs.answers = {uishared::BoxButton::No};
    run->Run(window->CurrentPattern(), true);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes[0].text, "日次は更新されています。保存しますか？");
    EXPECT_EQ(dialogs.boxes[0].buttons, (std::vector<uishared::BoxButton>{
                                            uishared::BoxButton::Yes, uishared::BoxButton::No}));
    EXPECT_EQ(test::ReadFile(patternPath), before);
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace hx::mainwin::run
