/*
 * Tests the host through which the engine reads options and reports progress in the main window.
 * Tests on the fixture go through a whole window. The others build a MainWindowHost over controls
 * of their own, with a path shortener and a clock that the test controls. Option getters read the
 * controls at the moment of each call. Display calls are only buffered: the controls change at a
 * pump call once the interval has passed, or at FlushDisplay. Copy lines are shortened only when
 * they reach the pane. The deletion question is put through the dialog service after the waiting
 * lines are shown.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>

#include "mainwin/OptionControls.h"
#include "mainwin/ResultPane.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/support/TestOptions.h"

namespace hx::mainwin {
namespace {

class EngineHostAdapter : public test::MainWindowFixture {};

TEST_F(EngineHostAdapter, OptionGettersReadTheControlsAtTheMomentOfTheCall) {
    auto window = MakeWindow();
    // The reference is taken once and read again after each change, so a getter that kept a
    // snapshot would fail here.
    const engine::PatternOptions& options = window->Host().Options();
    EXPECT_FALSE(options.sync());
    window->ui().CBox15->setChecked(true);  // changed while a run could be going on
    EXPECT_TRUE(options.sync());
    window->ui().Edit_sec->setValue(7);
    window->ui().Edit_mask->setText("a*.txt,b*");
    // With this button on, the generation options report overwrite-oldest and not keep-none.
    window->ui().RButton13->setChecked(true);
    EXPECT_EQ(options.toleranceUnits(), 7);
    EXPECT_EQ(options.nameMasks(), "a*.txt,b*");
    EXPECT_TRUE(options.generationsOverwriteOldest());
    EXPECT_FALSE(options.generationsKeepNone());
}

TEST_F(EngineHostAdapter, DisplayCallsReachTheirControls) {
    auto window = MakeWindow();
    MainWindowHost& host = window->Host();
    host.AddResultLine("<b>コピー</b> --> /dst");
    host.FlushDisplay();
    // The markup arrives as plain text, tags and all.
    EXPECT_EQ(window->ui().RichEdit1->toPlainText(), "<b>コピー</b> --> /dst");
    window->ui().ProgressBar1->setMaximum(10);
    host.SetProgressPosition(12);
    // 12 asked for on a bar whose maximum is 10 reads back as 10.
    EXPECT_EQ(host.ProgressPosition(), 10);
    host.SetProgressPercent("55.00%");
    host.FlushDisplay();
    // The percent text lands in status panel 2, but only after the flush.
    EXPECT_EQ(window->StatusPanel(2).text(), "55.00%");
    host.SetFileProgressMax(100);
    host.SetFileProgress(40);
    host.FlushDisplay();
    EXPECT_EQ(window->ui().PBar_fsize->value(), 40);
    host.SetDestinationCaption("コピー中...");
    host.FlushDisplay();
    EXPECT_EQ(window->ui().ListView_sub->headerItem()->text(0), "コピー中...");
    host.ClearResultPane();
    // Clearing takes effect at once, with no flush.
    EXPECT_TRUE(window->ui().RichEdit1->toPlainText().isEmpty());
}

// The marker wraps each path the shortener is given, so the expected text shows which parts count
// as paths: both sides of " --> ", and the path ahead of " --- " in error lines, even after a word
// such as ファイル削除. Headings, notices and the "->>" line stay whole.
TEST(ResultPaneLines, PathsOfCopyAndErrorLinesAreShortenedAndOtherLinesStayWhole) {
    const auto mark = [](const QString& path) { return "[" + path + "]"; };
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        {"/src/a.txt --> /dst/a.txt", "[/src/a.txt] --> [/dst/a.txt]"},
        {"Error:2 /src/a --> /dst/a --- No such file or directory",
         "Error:2 [/src/a] --> [/dst/a] --- No such file or directory"},
        {"Error:13 ファイル削除  /dst/x --- Permission denied",
         "Error:13 ファイル削除  [/dst/x] --- Permission denied"},
        {"Error:5 /a/b --- I/O error", "Error:5 [/a/b] --- I/O error"},
        {"復号化 /s/x.txt --> /s/x.txt", "復号化 [/s/x.txt] --> [/s/x.txt]"},
        {"【日次】 ---- 処理開始 ---- 2024年3月5日 14時7分9秒",
         "【日次】 ---- 処理開始 ---- 2024年3月5日 14時7分9秒"},
        {"/x.hxp は読み込めませんでした。", "/x.hxp は読み込めませんでした。"},
        {"連続実行モード->>バックアップパターン(A.hxp)",
         "連続実行モード->>バックアップパターン(A.hxp)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortenLinePaths(QString::fromUtf8(c.line), mark).toStdString(), c.shown);
    }
}

TEST_F(EngineHostAdapter, LinesOfTheirOwnTextKeepToTheCopyLinesWidth) {
    auto window = MakeWindow();
    const std::string deep = "/" + std::string(60, 'd') + "/" + std::string(60, 'e') + "/f.txt";
    // The copy line's paths are shortened; the error line holding the same path must come out with
    // the same shortened text.
    window->Host().AddCopyLine(deep, deep);
    window->Host().AddResultLine("Error:2 " + deep + " --> " + deep + " --- No such file");
    window->Host().FlushDisplay();
    const QStringList lines = window->ui().RichEdit1->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 2);
    // The shortened source taken from the copy line is used to build the expected error line.
    const QString shortened = lines[0].section(" --> ", 0, 0);
    EXPECT_NE(shortened.toStdString(), deep);
    EXPECT_EQ(lines[1], "Error:2 " + shortened + " --> " + shortened + " --- No such file");
}

TEST_F(EngineHostAdapter, SourceItemPathIsTheRowCaption) {
    auto window = MakeWindow();
    common::Pattern pattern;
    common::SourceItemRow row;
    row.path = "/data/ü/";
    pattern.sources = {row};
    window->ShowPattern(pattern);
    EXPECT_EQ(window->Host().SourceItemPath(0), "/data/ü/");
    // An index past the last row gives an empty path.
    EXPECT_EQ(window->Host().SourceItemPath(3), "");
}

TEST_F(EngineHostAdapter, DeletionQuestionGoesThroughTheDialogService) {
    auto window = MakeWindow();
    const std::pair<uishared::BoxButton, engine::DeletionAnswer> cases[] = {
        {uishared::BoxButton::Yes, engine::DeletionAnswer::Yes},
        {uishared::BoxButton::No, engine::DeletionAnswer::No},
        {uishared::BoxButton::Abort, engine::DeletionAnswer::Abort},
        {uishared::BoxButton::YesToAll, engine::DeletionAnswer::YesToAll}};
    for (auto [button, answer] : cases) {
        // Each answer is queued before the question that takes it.
        dialogs.answers.push_back(button);
        EXPECT_EQ(window->Host().AskDeletion("/dst/x を削除しますか?"), answer);
    }
    ASSERT_EQ(dialogs.boxes.size(), 4u);
    EXPECT_EQ(dialogs.boxes[0].text, "/dst/x を削除しますか?");
    EXPECT_EQ(dialogs.boxes[0].buttons.size(), 4u);
    // The box offers four buttons, answers No when nobody is there to click, and is placed at a
    // given position.
    EXPECT_EQ(dialogs.boxes[0].unattendedAnswer, uishared::BoxButton::No);
    EXPECT_TRUE(dialogs.boxes[0].position.has_value());
}

TEST(MainWindowHostPump, EventsAreProcessedAtMostOncePerInterval) {
    QPlainTextEdit pane;
    test::ScriptedDialogs dialogs;
    test::TestOptions values;
    test::TestOptionsReader options(values);
    // The test moves this clock by hand; the first pump call below delivers at once.
    auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    HostWidgets widgets;
    widgets.RichEdit1 = &pane;
    // The arguments are the controls, the option reader, the dialog service, a shortener that
    // returns paths unchanged, and the clock.
    MainWindowHost host(
        widgets, options, dialogs, [](const std::string& p) { return p; }, [&now] { return now; });
    int delivered = 0;
    // A zero-delay timer event is delivered only while events are processed, so the count shows
    // when the host pumped.
    auto post = [&] { QTimer::singleShot(0, &pane, [&] { ++delivered; }); };

    post();
    host.ProcessPendingMessages();
    EXPECT_EQ(delivered, 1);
    post();
    now += std::chrono::milliseconds(5);
    host.ProcessPendingMessages();  // too soon: the event waits
    EXPECT_EQ(delivered, 1);
    now += MainWindowHost::kPumpInterval;
    host.ProcessPendingMessages();
    EXPECT_EQ(delivered, 2);
}

// A host over controls of its own, with a clock the test moves.
struct HostDisplay {
    QPlainTextEdit pane;
    QProgressBar bar, fileBar;
    QLabel percent;
    QTreeWidget destinations;
    test::ScriptedDialogs dialogs;
    test::TestOptions values;
    test::TestOptionsReader options{values};
    std::chrono::steady_clock::time_point now =
        std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    std::vector<std::string> shortened;  // every path given to the shortener, in order
    // The host is declared last, after the controls, dialogs, options and the shortened list it
    // points to, so all of these are built before it and are still alive while it is destroyed.
    // Two slots stay null for controls this host does not get.
    MainWindowHost host{{nullptr, &pane, &bar, &fileBar, &percent, nullptr, &destinations},
                        options,
                        dialogs,
                        [this](const std::string& p) {
                            // Records each path in the order the shortener receives it.
                            shortened.push_back(p);
                            return p;
                        },
                        [this] { return now; }};

    // A range of 0 to 10 makes a request of 12 show as 10. The known caption shows whether
    // SetDestinationCaption has reached the header yet.
    HostDisplay() {
        bar.setRange(0, 10);
        bar.setValue(0);
        fileBar.setValue(0);
        destinations.headerItem()->setText(0, "バックアップ先");
    }
    QString Caption() const { return destinations.headerItem()->text(0); }
};

TEST(MainWindowHostDisplay, ControlsChangeOnlyAtThePumpOrAFlush) {
    for (bool pump : {true, false}) {
        SCOPED_TRACE(pump ? "pump after the interval" : "flush");
        HostDisplay d;
        MainWindowHost& host = d.host;
        // Starts the interval, so the call 5 ms later falls inside it.
        host.ProcessPendingMessages();  // the interval starts
        host.AddResultLine("one");
        // An empty line still takes its own block: the pane ends as "one\n\nthree" with 3 blocks.
        host.AddResultLine("");
        host.AddResultLine("three");
        // Only the last value of each kind has to reach its control.
        host.SetProgressPosition(4);
        host.SetProgressPosition(12);
        host.SetProgressPercent("40.00%");
        host.SetProgressPercent("100.00%");
        host.SetFileProgressMax(100);
        host.SetFileProgress(30);
        host.SetFileProgress(70);
        host.SetDestinationCaption("コピー中...");
        d.now += std::chrono::milliseconds(5);
        host.ProcessPendingMessages();  // within the interval

        EXPECT_EQ(d.pane.toPlainText(), "");
        EXPECT_EQ(d.bar.value(), 0);
        EXPECT_EQ(d.fileBar.value(), 0);
        EXPECT_EQ(d.percent.text(), "");
        EXPECT_EQ(d.Caption(), "バックアップ先");
        // The position reads back at once, already held within the bar's range, though the bar
        // itself has not moved.
        EXPECT_EQ(host.ProgressPosition(), 10);  // what was asked for, within the bar's range

        if (pump) {
            d.now += MainWindowHost::kPumpInterval;
            host.ProcessPendingMessages();
        } else {
            host.FlushDisplay();
        }
        EXPECT_EQ(d.pane.toPlainText(), "one\n\nthree");
        EXPECT_EQ(d.pane.blockCount(), 3);
        EXPECT_EQ(d.bar.value(), 10);
        EXPECT_EQ(d.fileBar.value(), 70);
        EXPECT_EQ(d.percent.text(), "100.00%");
        EXPECT_EQ(d.Caption(), "コピー中...");
        EXPECT_EQ(host.ProgressPosition(), 10);

        host.AddResultLine("four");
        host.FlushDisplay();
        EXPECT_EQ(d.pane.toPlainText(), "one\n\nthree\nfour");
    }
}

TEST(MainWindowHostDisplay, ClearingThePaneDropsTheWaitingLines) {
    HostDisplay d;
    d.host.AddResultLine("shown");
    d.host.FlushDisplay();
    d.host.AddResultLine("dropped");
    // The buffered "dropped" line is discarded with the pane, not shown later.
    d.host.ClearResultPane();
    EXPECT_EQ(d.pane.toPlainText(), "");
    d.host.AddResultLine("kept");
    d.host.FlushDisplay();
    EXPECT_EQ(d.pane.toPlainText(), "kept");
    EXPECT_EQ(d.pane.blockCount(), 1);
}

TEST(MainWindowHostDisplay, CopyLinesAreShortenedOnlyIfStillThereWhenThePaneGetsThem) {
    HostDisplay d;
    d.host.AddResultLine("start");
    d.host.AddCopyLine("/a/dropped", "/b/dropped");
    d.host.ClearResultPane();
    d.host.AddCopyLine("/a/one", "/b/one");
    d.host.AddResultLine("");
    d.host.AddCopyLine("/a/two", "/b/two");
    // Nothing is shortened at the time AddCopyLine is called.
    EXPECT_TRUE(d.shortened.empty());
    d.host.FlushDisplay();
    EXPECT_EQ(d.pane.toPlainText(), "/a/one --> /b/one\n\n/a/two --> /b/two");
    // The dropped line is never shortened; each kept line gives its source, then its destination.
    EXPECT_EQ(d.shortened, (std::vector<std::string>{"/a/one", "/b/one", "/a/two", "/b/two"}));
}

// Whatever the calls, the flushed controls end as they would had each call reached them.
TEST(MainWindowHostDisplay, AFlushEndsAsEveryCallAppliedAtOnce) {
    // The reference controls take every call directly, in the same order; the flushed controls
    // must end equal to them.
    struct Case {
        const char* name;
        const char* shown;  // already in the pane
        std::vector<std::string> lines;
        std::vector<std::pair<int, int>> fileCalls;  // {maximum or -1, position or -1}
    } cases[] = {
        {"breaks inside lines", "", {"a\r", "b", "x\r\ny", "", "z\n", "\r"}, {}},
        {"empty lines into an empty pane", "", {"", "", "a", "", "b"}, {}},
        {"empty lines after shown text", "shown", {"", ""}, {}},
        {"a smaller range resets the bar", "", {}, {{100, -1}, {-1, 80}, {50, -1}}},
        {"a position after the reset", "", {}, {{100, -1}, {-1, 80}, {50, -1}, {-1, 20}}},
        {"positions beyond the range", "", {}, {{40, -1}, {-1, 55}, {100, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostDisplay d;
        QPlainTextEdit pane;
        QProgressBar fileBar;
        fileBar.setValue(0);
        if (*c.shown) {
            d.host.AddResultLine(c.shown);
            d.host.FlushDisplay();
            // Shown text is flushed first, so later lines are appended after text already in the
            // pane.
            pane.appendPlainText(c.shown);
        }
        for (const std::string& line : c.lines) {
            d.host.AddResultLine(line);
            pane.appendPlainText(QString::fromUtf8(line));
        }
        for (auto [maximum, position] : c.fileCalls) {
            if (maximum >= 0) {
                d.host.SetFileProgressMax(maximum);
                fileBar.setMaximum(maximum);
            }
            if (position >= 0) {
                d.host.SetFileProgress(position);
                // The position is held to the maximum, as the host does; lowering the maximum
                // below the value resets a QProgressBar, as the smaller-range cases expect.
                fileBar.setValue(std::min(position, fileBar.maximum()));
            }
        }
        d.host.FlushDisplay();
        EXPECT_EQ(d.pane.toPlainText(), pane.toPlainText());
        EXPECT_EQ(d.pane.blockCount(), pane.blockCount());
        EXPECT_EQ(d.fileBar.maximum(), fileBar.maximum());
        EXPECT_EQ(d.fileBar.value(), fileBar.value());
    }
}

TEST(MainWindowHostDisplay, TheDeletionQuestionComesAfterTheLinesSoFar) {
    HostDisplay d;
    QString paneAtQuestion;
    // Records the pane at the moment the box is asked for.
    d.dialogs.onBox = [&](const uishared::BoxRequest&) { paneAtQuestion = d.pane.toPlainText(); };
    d.host.AddResultLine("/src/a --> /dst/a");
    d.host.SetDestinationCaption("削除中...");
    d.host.AskDeletion("/dst/x を削除しますか?");
    // The waiting line has been shown before the question, and so has the caption.
    EXPECT_EQ(paneAtQuestion, "/src/a --> /dst/a");
    EXPECT_EQ(d.Caption(), "削除中...");
}

TEST_F(EngineHostAdapter, OptionValuesRoundTripThroughTheControls) {
    auto window = MakeWindow();
    common::PatternOptionValues values;
    values.sync = true;
    // With rule 0 no radio button of the group is on, and reading the controls back still gives 0.
    values.compareRule = 0;  // a file can leave the group with no button on
    values.nameCase = 3;
    values.generationCount = 12;
    values.moveFolder = "/move/here";
    values.exclusions = {{true, "/skip/a"}, {false, "/skip/b"}};
    // A leap day, so the date survives the round trip only if it is taken whole.
    values.exclusionDate = {2024, 2, 29, 0, 0, 0};
    values.pauseMs = 400;
    values.memo = "メモ";
    ShowOptionValues(window->ui(), values);
    // Showing the values and reading them back must give equal values, field by field.
    EXPECT_EQ(ReadOptionValues(window->ui()), values);
    EXPECT_FALSE(window->ui().RButton5->isChecked());
}

}  // namespace
}  // namespace hx::mainwin
