/*
 * Drives the backup run of a TFrmsql window end to end against StandInClient. It sits first on
 * PATH as sqlcmd and records each call's arguments, password variable, input, open descriptors,
 * session and script. Triggering Action_DB_Backup gives one client call per checked entry, with
 * the log pane written between a start and an end line. The tests check what reaches the client,
 * the log, dialog boxes, beeps, and that the action is enabled again afterwards. The cases cover a
 * missing, failing or unstartable client, aborts, closing mid-run, floods of output and the
 * customer backup.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTreeWidget>

#include "engine/listtext/ReportTexts.h"
#include "platform/TextFile.h"
#include "sqltool/BackupStatement.h"
#include "sqltool/run/DatabaseBackup.h"
#include "sqltool/run/KeptLines.h"
#include "tests/sqltool/tool/SqlToolFixture.h"
#include "tests/sqltool/tool/run/StandInClient.h"
#include "tests/support/PeakMemory.h"

namespace hx::test {
namespace {

using sqltool::DatabaseEntry;

// A database list entry: checked flag, name and target vary, and the remaining fields are the same
// for every test.
DatabaseEntry Entry(bool checked, const char* name, const char* target = "/srv/backup/db.bak") {
    return {checked, name, "DISK", target, "既存のメディアに上書き", "しない", "しない"};
}

// Members are built in declaration order: the client first, so PATH and the record folder are set
// before the window exists; log and run refer into that window.
struct TFrmsqlRunTest : SqlToolFixture {
    StandInClient client;
    std::unique_ptr<sqltool::TFrmsql> window = MakeWindow();
    QPlainTextEdit& log = Find<QPlainTextEdit>(*window, "M_log");
    QAction& run = Find<QAction>(*window, "Action_DB_Backup");

    void SetUp() override {
        // now is read by StartLine and EndLine, so the expected lines carry the same time the
        // window is given here.
        now = 1796000000;
        window->FormCreate({"-no"});
        SetText("Edit_isql", "sqlcmd");
        SetText("Edit_user", "sa");
        SetText("MaskEdit_pass", "pw");
        // Each call prints one CR LF line with its call number, so the log shows which call wrote
        // what.
        qputenv("HXSTANDIN_OUTPUT", "output %n\r\n");
    }
    void SetText(const char* field, const char* text) {
        Find<QLineEdit>(*window, field).setText(QString::fromUtf8(text));
    }
    // The stand-in prints blocks of a thousand lines of 48 "z", `repeat` times (-1: without end).
    static void PrintBlocksOfLines(const char* repeat) {
        QByteArray block;
        for (int i = 0; i < 1000; ++i)
            block += QByteArray(48, 'z') + "\r\n";
        qputenv("HXSTANDIN_OUTPUT", block);
        qputenv("HXSTANDIN_REPEAT", repeat);
    }
    // The whole pane split on newline, one element per block.
    QStringList Log() const { return log.toPlainText().split(QLatin1Char('\n')); }
    QString StartLine() const {
        return QString::fromStdString("--- DBバックアップ開始 --- " + engine::LogTimeText(now));
    }
    QString EndLine() const {
        return QString::fromStdString("--- DBバックアップ終了 --- " + engine::LogTimeText(now));
    }
    // The script path the run writes to; the tests expect it gone after a run.
    std::string ScriptPath() const { return common::ProgramFolder() + "hxoptsql.sql"; }
    // Acts once, inside the run, when the client says it is waiting.
    void WhenWaiting(std::function<void()> act) {
        // Hooked to the pane's textChanged, so the act runs while the run is still processing
        // events. It fires the first time the pane ends in the client's "waiting" line, and done
        // keeps it from running again as more text arrives.
        QObject::connect(&log, &QPlainTextEdit::textChanged, window.get(),
                         [this, act, done = false]() mutable {
                             if (done || !log.toPlainText().endsWith(QLatin1String("waiting")))
                                 return;
                             done = true;
                             act();
                         });
    }
};

TEST_F(TFrmsqlRunTest, TheCheckedEntriesRunInOrderWithTheClientArgumentsAndThePasswordApart) {
    struct Case {
        std::string client;
        const char* login;
        const char* password;
        QString sentLogin;
        QString sentPassword;
    };
    // The first case expects blanks trimmed from login and password as sent. The second names the
    // client by full path and expects quotes, apostrophes and $( ) passed through unchanged.
    const Case cases[] = {
        {"sqlcmd", " sa ", " p w ", "sa", "p w"},
        {client.Program(), "\"o'k\" x", "q\"u 'ote$(x)", "\"o'k\" x", "q\"u 'ote$(x)"},
    };
    // Names with ], $, apostrophes and non-ASCII letters; the unchecked middle entry must give no
    // call, so each case makes two.
    const sqltool::DatabaseList entries = {Entry(true, "$(HOME)]'x", "/srv/it's.bak"),
                                           Entry(false, "skipped"),
                                           Entry(true, "データé", "/srv/c.bak")};
    // A descriptor of ours that is not close-on-exec must not reach the client.
    const int stray = ::open("/dev/null", O_RDONLY);
    int calls = 0;
    for (const Case& c : cases) {
        SetText("Edit_isql", c.client.c_str());
        SetText("Edit_user", c.login);
        SetText("MaskEdit_pass", c.password);
        window->SetEntries(entries);
        beeps.clear();
        run.trigger();

        // Calls accumulate in one record folder across cases, so this case's calls are numbered
        // after the earlier ones.
        ASSERT_EQ(client.Calls(), calls + 2) << c.client;
        const QString script = QString::fromStdString(ScriptPath());
        for (int i = 0; i < 2; ++i) {
            const QJsonObject call = client.Call(calls + 1 + i);
            const QStringList expected{
                "-i", script, "-U", c.sentLogin, "-x", "-f", i == 0 ? "i:932" : "i:65001"};
            EXPECT_EQ(call["args"].toVariant().toStringList(), expected);
            EXPECT_EQ(call["password"].toString(), c.sentPassword);
            EXPECT_EQ(call["input"].toString(), "");
            EXPECT_EQ(call["descriptors"].toInt(), 4);  // 0 to 2, and the one listing them
            EXPECT_TRUE(call["own_session"].toBool());
        }
        // The first script goes through EncodeTextLines; the second, for a non-ASCII name, is a
        // byte-order mark, the statement and CR LF.
        EXPECT_EQ(client.Script(calls + 1),
                  platform::EncodeTextLines({sqltool::BuildBackupStatement(entries[0])}));
        EXPECT_EQ(client.Script(calls + 2),
                  "\xEF\xBB\xBF" + sqltool::BuildBackupStatement(entries[2]) + "\r\n");
        EXPECT_FALSE(QFile::exists(script));
        EXPECT_EQ(Log(), (QStringList{StartLine(), QStringLiteral("output %1").arg(calls + 1),
                                      QStringLiteral("output %1").arg(calls + 2), EndLine()}));
        // One beep as the run ends, no dialog box, and the action enabled again.
        EXPECT_EQ(beeps, std::vector<std::size_t>{0});
        EXPECT_TRUE(dialogs.boxes.empty());
        EXPECT_TRUE(run.isEnabled());
        calls += 2;
    }
    ::close(stray);
}

// The login password was sealed under another key file (another account, a lost key file).
TEST_F(TFrmsqlRunTest, AStoredPasswordThatDoesNotOpenIsNeverSentAndStaysStored) {
    // Returns the raw User_pass line from the settings file, or empty when absent, so the sealed
    // text can be compared byte for byte.
    auto storedLine = [this] {
        const std::string bytes = ReadFile(StorePath());
        const std::size_t at = bytes.find("\"User_pass\"=");
        return at == std::string::npos ? std::string()
                                       : bytes.substr(at, bytes.find("\r\n", at) - at);
    };
    ASSERT_TRUE(store.WriteText(common::kSqlWindowKey, "User_pass", "pw").ok());
    const std::string sealed = storedLine();
    ASSERT_NE(sealed.find("hxprot1:"), std::string::npos);
    // Overwrites the key file, so the sealed value no longer opens with it.
    WriteFile(store.folder() + "/protect.key", std::string(32, 'k'));

    // A second window reads the settings anew and leaves its password field empty rather than
    // filling it.
    auto other = MakeWindow();
    other->FormCreate({"-no"});
    auto& password = Find<QLineEdit>(*other, "MaskEdit_pass");
    EXPECT_EQ(password.text(), "");
    Find<QLineEdit>(*other, "Edit_isql").setText(QString::fromStdString(client.Program()));
    Find<QLineEdit>(*other, "Edit_user").setText(QStringLiteral("sa"));
    other->SetEntries({Entry(true, "a")});
    QAction& otherRun = Find<QAction>(*other, "Action_DB_Backup");
    otherRun.trigger();
    // The run stops before any call, and the pane holds only kPasswordUnreadable.
    EXPECT_EQ(client.Calls(), 0);
    EXPECT_EQ(Find<QPlainTextEdit>(*other, "M_log").toPlainText(),
              QString::fromUtf8(sqltool::kPasswordUnreadable));
    // Saving with the field still empty leaves the sealed line exactly as it was, so the stored
    // password is not lost.
    other->SaveSettings();
    EXPECT_EQ(storedLine(), sealed);

    // A password typed anew is the one sent and stored.
    password.setText(QStringLiteral("new"));
    otherRun.trigger();
    ASSERT_EQ(client.Calls(), 1);
    EXPECT_EQ(client.Call(1)["password"].toString(), "new");
    other->SaveSettings();
    // Once a password is typed, saving reseals it, and the store reads back the new one.
    EXPECT_NE(storedLine(), sealed);
    EXPECT_EQ(*store.OpenKey(common::kSqlWindowKey).ReadText("User_pass"), "new");
}

TEST_F(TFrmsqlRunTest, NothingRunsWithoutEntriesOrWithoutAClient) {
    struct Case {
        const char* what;
        std::string clientPath;
        bool entries;
        QStringList boxes;
    };
    const QString missing = QStringLiteral("isql.exe が存在しません。");
    // A leading blank is not trimmed from the client path, so it counts as missing like an unknown
    // name or an empty field; an empty list gives no call and no box.
    const Case cases[] = {
        {"an empty list", "sqlcmd", false, {}},
        {"a path with a leading blank", " " + client.Program(), true, {missing}},
        {"a name not on PATH", "nosuchclient", true, {missing}},
        {"no path", "", true, {missing}},
    };
    for (const Case& c : cases) {
        dialogs.boxes.clear();
        beeps.clear();
        log.setPlainText(QStringLiteral("from before"));
        SetText("Edit_isql", c.clientPath.c_str());
        window->SetEntries(c.entries ? sqltool::DatabaseList{Entry(true, "a")}
                                     : sqltool::DatabaseList{});
        run.trigger();
        EXPECT_EQ(client.Calls(), 0) << c.what;
        // The pane is cleared even when nothing runs.
        EXPECT_EQ(log.toPlainText(), "") << c.what;
        EXPECT_EQ(dialogs.texts(), c.boxes) << c.what;
        // A missing client: a beep with its box, and the beep every run ends with.
        const std::vector<std::size_t> expected =
            c.boxes.isEmpty() ? std::vector<std::size_t>{0} : std::vector<std::size_t>{0, 1};
        EXPECT_EQ(beeps, expected) << c.what;
        EXPECT_TRUE(run.isEnabled());
    }
}

TEST_F(TFrmsqlRunTest, AClientThatCannotStartEndsTheRunThereWithAnErrorBoxAfterTheBeep) {
    const std::string notProgram = client.Record("not-a-program");
    // The file exists but has no execute permission, so starting it fails.
    WriteFile(notProgram, "#!/usr/bin/python3\n");  // not executable
    SetText("Edit_isql", notProgram.c_str());
    window->SetEntries({Entry(true, "a"), Entry(true, "b")});
    run.trigger();
    // The start line is written before the failure, and no end line follows.
    EXPECT_EQ(Log(), QStringList{StartLine()});
    ASSERT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("CreateProcess に失敗しました。- HXSQL")});
    EXPECT_EQ(dialogs.boxes[0].icon, uishared::BoxIcon::Error);
    // Only the end-of-run beep: the second entry is never tried, and the script file is removed.
    EXPECT_EQ(beeps, std::vector<std::size_t>{0});
    EXPECT_TRUE(run.isEnabled());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ScriptPath())));
}

TEST_F(TFrmsqlRunTest, DuringARunNothingStartsAnotherAndListEditsWaitForTheNextRun) {
    const std::string release = client.Record("release");
    // Each call prints waiting and holds until the release file exists, so WhenWaiting acts while
    // the first call is still running.
    qputenv("HXSTANDIN_WAIT_FOR", QByteArray::fromStdString(release));
    window->SetEntries({Entry(true, "a"), Entry(true, "b")});
    Find<QCheckBox>(*window, "CheckBox10").setChecked(true);
    Find<QRadioButton>(*window, "RButton_day").setChecked(true);
    // The schedule is saved as on and every day, so a timer tick reads it; the set time below is
    // this minute, so a tick inside the run would be due.
    window->SaveSettings();
    // Rounds now down to a whole minute.
    now = 1796000000 - 1796000000 % 60;  // the set time is this minute
    std::tm local{};
    localtime_r(&now, &local);
    Find<QSpinBox>(*window, "EdtH").setValue(local.tm_hour);
    Find<QSpinBox>(*window, "EdtM").setValue(local.tm_min);

    bool checked = false;
    // Inside the run, a second trigger, the customer button and a due timer tick must start
    // nothing. Unchecking both entries must not change the running list. Only then is the client
    // released.
    WhenWaiting([&] {
        EXPECT_TRUE(window->RunBusy());
        EXPECT_FALSE(run.isEnabled());
        run.trigger();
        Find<QPushButton>(*window, "SpeedButton6").click();
        window->Timer_backupTimer();  // due now
        window->SetEntries({Entry(false, "a"), Entry(false, "b")});
        EXPECT_EQ(client.Calls(), 1);
        checked = true;
        WriteFile(release, "");
    });
    run.trigger();
    ASSERT_TRUE(checked);
    // Both entries ran, the second with b's statement, so the list edit waited for the next run.
    EXPECT_EQ(client.Calls(), 2);
    EXPECT_NE(client.Script(2).find("BACKUP DATABASE [b]"), std::string::npos);
    EXPECT_EQ(Log().back(), EndLine());
    // The day's scheduled run is not made up once the run has ended.
    window->Timer_backupTimer();
    EXPECT_EQ(client.Calls(), 2);
}

TEST_F(TFrmsqlRunTest, TheAbortCommandEndsTheCurrentClientAndTheRunGoesOn) {
    // The release file is never written, so each client waits its full time unless ended.
    qputenv("HXSTANDIN_WAIT_FOR", QByteArray::fromStdString(client.Record("never")));
    window->SetEntries({Entry(true, "a"), Entry(true, "b")});
    // Each time a client reaches waiting, Action_DB_About is triggered as the abort command.
    QObject::connect(&log, &QPlainTextEdit::textChanged, window.get(), [this] {
        if (log.toPlainText().endsWith(QLatin1String("waiting")))
            Find<QAction>(*window, "Action_DB_About").trigger();
    });
    run.trigger();
    // Both entries still ran, so the abort ends only the current client.
    EXPECT_EQ(client.Calls(), 2);
    EXPECT_EQ(Log().front(), StartLine());
    EXPECT_EQ(Log().back(), EndLine());
    // Each interrupted client says how it ended and that the abort ended it.
    EXPECT_EQ(Log().count(QStringLiteral("sqlcmd の終了シグナル: 2 (SIGINT)（中止）")), 2)
        << Log().join(QLatin1Char('\n')).toStdString();
}

TEST_F(TFrmsqlRunTest, AClientThatFailsLeavesItsExitStatusInTheLog) {
    struct Case {
        const char* exit;
        QStringList lines;  // between the client's output and the end line
    } cases[] = {
        {"0", {}},
        {"1", {QStringLiteral("sqlcmd の終了コード: 1")}},
        {"3", {QStringLiteral("sqlcmd の終了コード: 3")}},
    };
    window->SetEntries({Entry(true, "a")});
    int calls = 0;
    // The same entry runs each time, so the call number in the output line goes up by one per
    // case. A non-zero exit adds its code line, and no case opens a dialog box.
    for (const Case& c : cases) {
        qputenv("HXSTANDIN_EXIT", c.exit);
        run.trigger();
        ++calls;
        const QStringList expected =
            QStringList{StartLine(), QStringLiteral("output %1").arg(calls)} + c.lines +
            QStringList{EndLine()};
        EXPECT_EQ(Log(), expected) << c.exit;
        EXPECT_TRUE(dialogs.boxes.empty());
    }
}

// About 50 MB of output: the pane keeps only its last lines after a note on the rest, and the
// run goes on to its end line.
TEST_F(TFrmsqlRunTest, AFloodOfOutputLeavesOnlyTheLastLinesInThePane) {
    // 1000 blocks of 1000 lines: a million output lines from one call.
    PrintBlocksOfLines("1000");
    window->SetEntries({Entry(true, "a")});
    run.trigger();
    ASSERT_EQ(client.Calls(), 1);
    const QStringList shown = Log();
    // kKeptLineCount lines kept, plus the note as the first line.
    ASSERT_EQ(shown.size(), sqltool::kKeptLineCount + 1);
    // The start line, a million lines of output and the end line, less those kept.
    EXPECT_EQ(shown.front(), sqltool::LeftOutLinesNote(1000002 - sqltool::kKeptLineCount));
    // Right after the note comes output, since the start line and the earliest output were left
    // out.
    EXPECT_EQ(shown[1], QString(48, QLatin1Char('z')));
    EXPECT_EQ(shown.back(), EndLine());
    EXPECT_TRUE(run.isEnabled());
}

// A client that prints without end: while it runs, the pane and the memory held stay within
// their bounds; the abort, given once over a million lines were let go, ends it with its line
// in the log, and the run goes on to its end line.
TEST_F(TFrmsqlRunTest, AClientThatPrintsWithoutEndStaysWithinTheBoundsUntilAborted) {
    PrintBlocksOfLines("-1");
    window->SetEntries({Entry(true, "a")});
    int mostShown = 0;
    // Records the most blocks the pane held. The second space-separated field of its first line is
    // the left-out count, and once that reaches a million the abort is triggered, only once.
    QObject::connect(&log, &QPlainTextEdit::textChanged, window.get(),
                     [&, aborted = false]() mutable {
                         mostShown = std::max(mostShown, log.document()->blockCount());
                         // "（これより前の N 行は省略しました。）"
                         const QString note = log.document()->firstBlock().text();
                         if (aborted || note.section(QLatin1Char(' '), 1, 1).toLongLong() < 1000000)
                             return;
                         aborted = true;
                         Find<QAction>(*window, "Action_DB_About").trigger();
                     });
    // The client prints without end, so only the abort lets the trigger return; PeakMemory
    // measures growth over that time.
    PeakMemory memory;
    run.trigger();
    EXPECT_TRUE(memory.StayedBelow(test::kBoundedGrowth)) << memory.GrowthBytes();
    EXPECT_LE(mostShown, sqltool::kKeptLineCount + 1);
    const QStringList shown = Log();
    ASSERT_GE(shown.size(), 2);
    // The abort's signal line comes just before the end line.
    EXPECT_EQ(shown[shown.size() - 2], QStringLiteral("sqlcmd の終了シグナル: 2 (SIGINT)（中止）"));
    EXPECT_EQ(shown.back(), EndLine());
    EXPECT_TRUE(run.isEnabled());
}

TEST_F(TFrmsqlRunTest, ACloseDuringARunInterruptsTheClientRunsNoMoreAndThenCloses) {
    // The first client waits its full time unless interrupted.
    qputenv("HXSTANDIN_WAIT_FOR", QByteArray::fromStdString(client.Record("never")));
    window->SetEntries({Entry(true, "a"), Entry(true, "b")});
    // The close during the run is held: the window stays visible until the client has ended.
    WhenWaiting([&] {
        window->close();
        EXPECT_TRUE(window->isVisible());  // not before the client has ended
    });
    run.trigger();
    // Only the first entry ran: the close stops the remaining entries, and the end line is never
    // written.
    EXPECT_EQ(client.Calls(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_NE(Log().back(), EndLine());
    EXPECT_NE(ReadFile(ListPath()).find("b\r\n"), std::string::npos);  // the list was saved
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(TFrmsqlRunTest, AnEntryWithAControlCharacterIsSkippedWithALine) {
    // A name with a tab is skipped with a log line naming its position, and the run goes on to the
    // next entry.
    window->SetEntries({Entry(true, "a\tb"), Entry(true, "c")});
    run.trigger();
    ASSERT_EQ(client.Calls(), 1);
    EXPECT_NE(client.Script(1).find("BACKUP DATABASE [c]"), std::string::npos);
    EXPECT_EQ(Log(), (QStringList{StartLine(),
                                  QStringLiteral("1 番目のデータベースは制御文字を含むため、"
                                                 "スキップしました。"),
                                  "output 1", EndLine()}));
}

TEST_F(TFrmsqlRunTest, TheCustomerBackupKeepsTheLogAndNamesTheCustomerAndTheTime) {
    QLineEdit& customer = Find<QLineEdit>(*window, "Edit_kokyuku");
    customer.setText(QStringLiteral("顧客 A"));
    // editingFinished is emitted so the window takes the customer name as if the user had left the
    // field.
    emit customer.editingFinished();
    const sqltool::DatabaseList entries{Entry(true, "a", "/srv/a.bak"), Entry(false, "b")};
    window->SetEntries(entries);
    log.setPlainText(QStringLiteral("from before"));
    // SpeedButton6 starts the customer backup: it adds to the log without clearing it and writes
    // no start or end line.
    Find<QPushButton>(*window, "SpeedButton6").click();
    ASSERT_EQ(client.Calls(), 1);
    const auto statements =
        sqltool::BuildCustomerBackupStatements(entries, "顧客 A", [this] { return now; });
    EXPECT_EQ(client.Script(1), platform::EncodeTextLines({statements[0]}));
    EXPECT_EQ(Log(), (QStringList{"from before", "output 1"}));
    EXPECT_EQ(beeps, std::vector<std::size_t>{0});
}

}  // namespace
}  // namespace hx::test
