// `hx2000 -s` without a display: the run at start backs the pattern up, writes both logs and
// the status line, and the program ends by itself.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>

#include "common/pattern/PatternFileWriter.h"
#include "common/settings/SettingsStore.h"
#include "engine/jconvert/Utf8Input.h"
#include "platform/Cp932.h"
#include "tests/support/SmtpPeer.h"
#include "tests/support/TempDir.h"

namespace hx {
namespace {

struct Child {
    int status = -1;
    bool exited = false;
};

// Starts the program with exactly `env`; waits at most a minute for it to end by itself.
Child RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv{const_cast<char*>(HX2000_BINARY)};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    Child child;
    if (posix_spawn(&pid, HX2000_BINARY, nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return child;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &child.status, WNOHANG) == pid) {
            child.exited = true;
            return child;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &child.status, 0);
    return child;
}

// The log's text with every time and weekday replaced by "T" and "W"; the bytes must be CP932.
std::string Masked(const std::string& cp932) {
    auto utf8 = platform::Cp932ToUtf8(cp932);
    EXPECT_TRUE(utf8.has_value());
    std::string text = std::regex_replace(
        utf8.value_or(""),
        std::regex("\\d{4}年\\d{1,2}月\\d{1,2}日 \\d{1,2}時\\d{1,2}分\\d{1,2}秒"), "T");
    return std::regex_replace(text, std::regex("(日|月|火|水|木|金|土)曜日"), "W");
}

struct BackupAtStart : ::testing::Test {
    test::TempDir dir;
    std::string home = dir / "home";
    std::string config = home + "/.config";
    std::string pattern = dir / "日次.hxp";
    std::string logs = dir / "ログ/";

    void SetUp() override {
        test::MakeDirs(config + "/hx2000");
        test::MakeDirs(home + "/.local/share");
        test::MakeDirs(dir / "run");
        ::chmod((dir / "run").c_str(), 0700);
        test::MakeDirs(dir / "src/sub");
        test::WriteFile(dir / "src/a.txt", "alpha");
        test::WriteFile(dir / "src/sub/b.txt", "beta");
        test::WriteFile(dir / "src/日本語.txt", "nihongo");
    }

    void WriteSettings(const std::string& extra) {
        std::string reg =
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings]\r\n"
            "\"PatFile\"=\"" +
            pattern + "\"\r\n\"logdir\"=\"" + logs + "\"\r\n" + extra + "\r\n";
        test::WriteFile(config + "/hx2000/user.reg", *platform::Utf8ToCp932(reg));
    }

    void WritePattern(const std::string& dest, bool checkLabel) {
        common::Pattern p;
        p.statusLine = "未実行";
        common::SourceItemRow row;
        row.path = dir / "src/";
        p.sources.push_back(row);
        common::DestinationRow d;
        d.path = dest;
        p.destinations.push_back(d);
        p.options.CBox22 = false;
        p.options.CBox14 = checkLabel;
        p.options.Edit_volname = checkLabel ? "NO-SUCH-LABEL" : "";
        common::SettingsStore store(config + "/hx2000");
        common::SecretBoxSealer sealer(store.secrets());
        ASSERT_TRUE(common::SavePatternFile(pattern, p, sealer).ok());
    }

    Child Start(const std::vector<std::string>& extraEnv = {}) {
        std::vector<std::string> env{"HOME=" + home,
                                     "XDG_CONFIG_HOME=" + config,
                                     "XDG_DATA_HOME=" + home + "/.local/share",
                                     "XDG_RUNTIME_DIR=" + dir / "run",
                                     "LANG=C.UTF-8",
                                     "PATH=/usr/bin:/bin"};
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        return RunProgram({"-s"}, env);
    }

    std::string FirstLine(const std::string& path) {
        std::string text = test::ReadFile(path);
        return Masked(text.substr(0, text.find("\r\n")));
    }
};

TEST_F(BackupAtStart, BacksUpLogsSavesTheStatusAndEnds) {
    WriteSettings("\"logflg\"=\"1\"\r\n");
    WritePattern(dir / "dst", false);
    Child child = Start();
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0);

    EXPECT_EQ(test::ListTreeText(dir / "dst"), "a.txt\nsub/\nsub/b.txt\n日本語.txt\n");
    EXPECT_EQ(test::ReadFile(dir / "dst/日本語.txt"), "nihongo");
    const std::string header = "【日次】 ---- 処理開始 ---- T\r\n";
    const std::string end = "【日次】 ---- 処理終了 ---- T　エラー数 0\r\n";
    EXPECT_EQ(Masked(test::ReadFile(logs + "HX2000.log")),
              "---- ファイルカウント開始 ---- T\r\n---- ファイルカウント終了 ---- T\r\n" + header +
                  "更新ファイル数 3 個\r\n" + end);
    EXPECT_EQ(Masked(test::ReadFile(logs + "HX20Err.log")), header + end);
    EXPECT_EQ(FirstLine(pattern), "最新バックアップ日 T W エラー数 : 0 個");
}

TEST_F(BackupAtStart, LabelMismatchStopsAnUnattendedRun) {
    WriteSettings("");
    WritePattern(dir / "dst", true);
    Child child = Start();
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    EXPECT_EQ(test::ListTreeText(dir.path()).find("dst/"), std::string::npos);
    EXPECT_EQ(FirstLine(pattern), "未実行");
}

TEST_F(BackupAtStart, MailsTheReportOverStarttlsWithALogin) {
    test::SmtpPeerOptions options;
    options.starttls = true;
    test::SmtpPeer peer(options);
    WriteSettings(
        "\"logflg\"=\"1\"\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings\\Smtp]\r\n"
        "\"send_mail\"=\"1\"\r\n\"smtp_ssl\"=\"1\"\r\n\"smtp_login\"=\"1\"\r\n"
        "\"smtp_server\"=\"localhost\"\r\n\"smtp_port\"=\"" +
        std::to_string(peer.port()) +
        "\"\r\n\"smtp_loginname\"=\"taro\"\r\n\"smtp_loginpass\"=\"pa55-word\"\r\n"
        "\"fromaddress\"=\"hx@example.jp\"\r\n\"toaddress\"=\"admin@example.jp\"\r\n"
        "\"subject\"=\"日次の結果\"\r\n");
    WritePattern(dir / "dst", false);
    Child child = Start({"SSL_CERT_FILE=" + test::Certificates().ca});
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0);

    EXPECT_EQ(peer.Verbs(),
              (std::vector<std::string>{"EHLO", "STARTTLS", "EHLO", "AUTH PLAIN",
                                        "MAIL FROM:<hx@example.jp>", "RCPT TO:<admin@example.jp>",
                                        "DATA", "QUIT"}));
    ASSERT_EQ(peer.Messages().size(), 1u);
    const std::string message = peer.Messages()[0];
    using engine::jconvert::ConvertUtf8ToJapaneseCode;
    using engine::jconvert::JapaneseCode;
    EXPECT_NE(message.find("Subject: =?ISO-2022-JP?B?"), std::string::npos);
    EXPECT_NE(
        message.find(ConvertUtf8ToJapaneseCode("更新ファイル数：3", JapaneseCode::kJis) + "\r\n" +
                     ConvertUtf8ToJapaneseCode("エラーファイル数：0", JapaneseCode::kJis)),
        std::string::npos);
}

}  // namespace
}  // namespace hx
