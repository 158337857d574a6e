// The notice mail as a finished run sends it: the run's report lines and log, and a run that
// goes on to its end whatever the mail does.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "common/settings/ProgramSettings.h"
#include "engine/jconvert/Base64.h"
#include "engine/jconvert/Utf8Input.h"
#include "mainwin/CommandLine.h"
#include "mainwin/MainWindowRunView.h"
#include "mainwin/mail/NoticeMail.h"
#include "mainwin/run/BackupRun.h"
#include "platform/Cp932.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/mainwin/run/FakeVolumes.h"
#include "tests/support/SmtpPeer.h"
#include "tests/support/TempDir.h"

namespace hx::mainwin::mail {
namespace {

// Login reports that there is nothing to do, so the run performs no share logins.
class NoShares : public platform::ShareLogin {
public:
    int Login(const std::string&, const std::string&, const std::string&) override {
        return platform::kShareNothingToDo;
    }
    void Logoff(const std::string&) override {}
};

// A window-level fixture: a real backup run over one source folder with fake volumes, no shares,
// and a recorder for the sounds it plays.
struct RunNoticeMailTest : test::MainWindowFixture {
    test::TempDir dir;
    test::FakeVolumes volumes;
    NoShares shares;
    QStringList sounds;
    std::string patternPath = dir / "日次.hxp";
    std::unique_ptr<TFrmMain> window;
    std::unique_ptr<run::BackupRun> run;

    // Turns on logging and sound, and sets up a mail with attachments. The server port is left to
    // each test.
    void SetUp() override {
        test::MakeDirs(dir / "src");
        test::WriteFile(dir / "src/a.txt", "alpha");
        ASSERT_TRUE(store.WriteText("Settings", "logdir", dir / "logs/").ok());
        ASSERT_TRUE(store.WriteText("Settings", "PatFile", patternPath).ok());
        ASSERT_TRUE(store.WriteText("Settings", "logflg", "1").ok());
        ASSERT_TRUE(store.WriteText("Settings", "Sound", "1").ok());
        Mail("send_mail", "1");
        Mail("fromaddress", "hx@example.jp");
        Mail("toaddress", "admin@example.jp");
        Mail("smtp_server", "127.0.0.1");
        Mail("attach_on", "1");
    }

    void Mail(std::string_view name, const std::string& value) {
        ASSERT_TRUE(store.WriteText(common::kSmtpKey, name, value).ok());
    }

    // Writes a pattern with one source and one destination, starts the window with an empty
    // command line, and runs the backup with the fixture's services.
    void Run() {
        common::Pattern pattern;
        common::SourceItemRow row;
        row.path = dir / "src/";
        pattern.sources.push_back(row);
        common::DestinationRow dest;
        dest.path = dir / "dst";
        pattern.destinations.push_back(dest);
        WritePattern(patternPath, pattern);
        window = MakeWindow();
        window->StartUp(ParseCommandLine({}));
        window->ShowPattern(pattern);
        run::RunServices services;
        services.volumes = &volumes;
        services.shares = &shares;
        // Every sound is recorded and reported as played; one sound means the run reached its end.
        services.playSound = [this](const QString& path) {
            sounds << path;
            return true;
        };
        run = std::make_unique<run::BackupRun>(window->RunViews().View(), services);
        run->Run(window->CurrentPattern(), false);
    }

    // The run's report as plain text from the window's log pane.
    std::string Pane() const { return window->ui().RichEdit1->toPlainText().toStdString(); }
};

// Expected text is converted with the program's own JIS converter.
std::string SystemJis(const std::string& utf8) {
    return engine::jconvert::ConvertUtf8ToJapaneseCode(utf8, engine::jconvert::JapaneseCode::kJis);
}

TEST_F(RunNoticeMailTest, MailsTheRunsReportAndItsErrorLog) {
    test::SmtpPeer peer;
    Mail("smtp_port", std::to_string(peer.port()));
    Run();
    const std::string pane = Pane();
    // The mail's pane lines must follow directly after the run's error-count line.
    EXPECT_NE(pane.find(std::string("エラー数 0\n") + kLoggingInLine + "\n" + kSendingLine + "\n" +
                        kDoneLine),
              std::string::npos)
        << pane;
    ASSERT_EQ(peer.Messages().size(), 1u);
    const std::string message = peer.Messages()[0];
    EXPECT_NE(
        message.find(SystemJis("更新ファイル数：1") + "\r\n" + SystemJis("エラーファイル数：0") +
                     "\r\n" + SystemJis("バックアップ先 空き容量：/media/stick 1,234,567 バイト") +
                     "\r\n" + SystemJis("物理メモリ： ")),
        std::string::npos);
    // The error log as the run closed it: its header and end line.
    const std::string log = test::ReadFile(dir / "logs/HX20Err.log");
    ASSERT_FALSE(log.empty());
    EXPECT_NE(message.find("filename=\"HX20Err.log\""), std::string::npos);
    // Only the first 60 characters of the base64-encoded log are checked, enough to show the log
    // as closed by the run was attached.
    EXPECT_NE(message.find(engine::jconvert::Base64Encode(log).substr(0, 60)), std::string::npos);
    EXPECT_EQ(sounds.size(), 1);
}

TEST_F(RunNoticeMailTest, SettingsThatCannotMakeAMailEndInTheFailureLine) {
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"smtp_server", ""}, {"toaddress", ""},      {"smtp_port", "abc"},  // port 25: no server
        {"smtp_port", "0"},  {"smtp_port", "70000"}, {"toaddress", "admin@example.jp\x0b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << "=" << c.value);
        // SetUp runs again for each case so the previous case's bad value is overwritten.
        SetUp();
        sounds.clear();
        // Port 25 is set before the case value, so the "abc" case is left on port 25, where no
        // server is listening.
        Mail("smtp_port", "25");
        Mail(c.name, c.value);
        Run();
        const std::string pane = Pane();
        const std::string tail = std::string("エラー数 0\n") + kLoggingInLine + "\n" + kFailedLine;
        // The tail is taken with min so that a pane shorter than the expected tail does not make
        // substr throw.
        EXPECT_EQ(pane.substr(pane.size() - std::min(pane.size(), tail.size())), tail);
        EXPECT_EQ(sounds.size(), 1);  // the run went on to its end
        // The run must not stay busy after a failed mail.
        EXPECT_FALSE(run->busy());
    }
}

}  // namespace
}  // namespace hx::mainwin::mail
