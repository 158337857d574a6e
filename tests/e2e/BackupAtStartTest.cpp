// `hx2000 -s` without a display: the run at start backs the pattern up, writes both logs and
// the status line, and the program ends by itself.
#include <sys/stat.h>

#include <filesystem>

#include "engine/jconvert/Utf8Input.h"
#include "platform/Cp932.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/EndlessPeer.h"
#include "tests/support/SmtpPeer.h"
#include "tests/support/TempDir.h"

namespace hx {
namespace {

using test::Child;
using test::Masked;

// Sandbox for `-s` runs: one pattern file in the temporary folder, settings that name it as the
// start-up pattern, and the program started with `-s` as its only argument.
struct BackupAtStart : test::ProgramSandbox {
    // The stem of this name is what the log lines put between 【】. For example, 日次.hxp gives the
    // "【日次】" prefix in `header` and `end` below.
    std::string pattern = dir / "日次.hxp";

    // Each settings file written here names `pattern` as the start-up pattern. `extra` adds
    // registry lines such as the logging flag.
    void WriteSettings(const std::string& extra) { ProgramSandbox::WriteSettings(pattern, extra); }

    // Saves a pattern that copies src/ into `dest`. With `checkLabel`, it requires a volume label
    // that the destination does not have, so the run meets a mismatch. Without it, the label stays
    // empty.
    void WritePattern(const std::string& dest, bool checkLabel) {
        SavePattern(pattern, {dir / "src/"}, dest, [&](common::Pattern& p) {
            p.options.checkVolumeLabel = checkLabel;
            p.options.volumeLabel = checkLabel ? "NO-SUCH-LABEL" : "";
        });
    }

    // Starts the program with the sandbox environment plus `extraEnv`, for example the certificate
    // file that the TLS test needs.
    Child Start(const std::vector<std::string>& extraEnv = {}) {
        return test::RunProgram({"-s"}, Env(extraEnv));
    }
};

// With logging on, the three source files are copied. The main log holds the count block, the
// header, the count of 3 and the end line. The error log holds only the header and end. The
// pattern's first line becomes a status line with 0 errors.
TEST_F(BackupAtStart, BacksUpLogsSavesTheStatusAndEnds) {
    WriteSettings("\"logflg\"=\"1\"\r\n");
    WritePattern(dir / "dst", false);
    Child child = Start();
    // A fatal check, so the status checks below never read the status of a child that did not
    // exit.
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0);

    // The listing also names sub/ itself. The non-ASCII file name has to come through unchanged,
    // and its content is checked next.
    EXPECT_EQ(test::ListTreeText(dir / "dst"), "a.txt\nsub/\nsub/b.txt\n日本語.txt\n");
    EXPECT_EQ(test::ReadFile(dir / "dst/日本語.txt"), "nihongo");
    const std::string header = "【日次】 ---- 処理開始 ---- T\r\n";
    const std::string end = "【日次】 ---- 処理終了 ---- T　エラー数 0\r\n";
    EXPECT_EQ(Masked(test::ReadFile(logs + "HX2000.log")),
              "---- ファイルカウント開始 ---- T\r\n---- ファイルカウント終了 ---- T\r\n" + header +
                  "更新ファイル数 3 個\r\n" + end);
    EXPECT_EQ(Masked(test::ReadFile(logs + "HX20Err.log")), header + end);
    // The status line is written over the first line of the pattern file.
    EXPECT_EQ(FirstLine(pattern), "最新バックアップ日 T W エラー数 : 0 個");
}

// With nobody there to answer a label mismatch, the run does not go ahead: it exits with 2,
// nothing is copied, and the status line stays "未実行".
TEST_F(BackupAtStart, LabelMismatchStopsAnUnattendedRun) {
    WriteSettings("");
    WritePattern(dir / "dst", true);
    Child child = Start();
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    EXPECT_TRUE(child.exitedWith(2)) << "a run that did not go ahead";
    // Searches the whole sandbox rather than only dst, so a destination created anywhere else also
    // fails the test.
    EXPECT_EQ(test::ListTreeText(dir.path()).find("dst/"), std::string::npos);
    EXPECT_EQ(FirstLine(pattern), "未実行");
}

// A log whose name a FIFO holds is never opened (opening it would wait for a reader for
// good): the backup goes on, the error log and the exit status say the log could not be
// written.
TEST_F(BackupAtStart, ALogThatIsAFifoIsSaidAndTheRunGoesOn) {
    WriteSettings("\"logflg\"=\"1\"\r\n");
    WritePattern(dir / "dst", false);
    // The logs folder has to exist before mkfifo can create the FIFO inside it.
    test::MakeDirs(logs);
    ASSERT_EQ(mkfifo((logs + "HX2000.log").c_str(), 0600), 0);
    Child child = Start();
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    // Status 1: the backup finished, but with one error, which is the log write. The error log
    // below counts that error as 1.
    EXPECT_TRUE(child.exitedWith(1));
    EXPECT_EQ(test::ListTreeText(dir / "dst"), "a.txt\nsub/\nsub/b.txt\n日本語.txt\n");
    EXPECT_EQ(Masked(test::ReadFile(logs + "HX20Err.log")),
              "【日次】 ---- 処理開始 ---- T\r\n【日次】 ---- 処理終了 ---- T　エラー数 1\r\n");
    struct stat st {};
    // lstat looks at the path itself, so the check proves the FIFO was left in place and not
    // replaced by a regular file.
    ASSERT_EQ(lstat((logs + "HX2000.log").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A store that is no file is set aside and the program goes on with the default settings
// (which name "Default.hxp" in the data folder as the start-up pattern).
TEST_F(BackupAtStart, AStoreThatIsNoFileIsSetAsideAndTheRunGoesOn) {
    // No settings are written here and the store is unusable, so the pattern goes where the
    // default settings look for it.
    pattern = data + "Default.hxp";
    WritePattern(dir / "dst", false);
    const std::string store = config + "/hx2000/user.reg";
    // Each pass removes dst and the whole config folder first, so the fresh store and the
    // set-aside copy from the FIFO pass cannot satisfy the checks of the link pass.
    for (const char* kind : {"FIFO", "link to /dev/zero"}) {
        SCOPED_TRACE(kind);
        std::filesystem::remove_all(dir / "dst");
        std::filesystem::remove_all(config + "/hx2000");
        test::MakeDirs(config + "/hx2000");
        if (std::string(kind) == "FIFO") {
            ASSERT_EQ(mkfifo(store.c_str(), 0600), 0);
        } else {
            // A link to /dev/zero opens, but reading it yields bytes without end.
            ASSERT_EQ(symlink("/dev/zero", store.c_str()), 0);
        }
        Child child = Start();
        ASSERT_TRUE(child.exited) << "the program did not end by itself";
        EXPECT_TRUE(child.exitedWith(0));
        EXPECT_EQ(test::ListTreeText(dir / "dst"), "a.txt\nsub/\nsub/b.txt\n日本語.txt\n");
        struct stat st {};
        // lstat again, so a store path that is still a link or a FIFO fails S_ISREG.
        ASSERT_EQ(lstat(store.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << "a fresh store";
        // Only the "user.reg.damaged-" prefix of the set-aside name is fixed, so the test searches
        // for the prefix.
        EXPECT_NE(test::ListTreeText(config + "/hx2000").find("user.reg.damaged-"),
                  std::string::npos);
    }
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
    // Points the TLS library at the test certificate authority, so the peer's certificate is
    // accepted.
    Child child = Start({"SSL_CERT_FILE=" + test::Certificates().ca});
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0);

    // EHLO appears twice because the session starts over after STARTTLS. The login comes before
    // MAIL FROM.
    EXPECT_EQ(peer.Verbs(),
              (std::vector<std::string>{"EHLO", "STARTTLS", "EHLO", "AUTH PLAIN",
                                        "MAIL FROM:<hx@example.jp>", "RCPT TO:<admin@example.jp>",
                                        "DATA", "QUIT"}));
    ASSERT_EQ(peer.Messages().size(), 1u);
    const std::string message = peer.Messages()[0];
    using engine::jconvert::ConvertUtf8ToJapaneseCode;
    using engine::jconvert::JapaneseCode;
    // The subject holds Japanese, so it is sent as a base64 ISO-2022-JP encoded word. Only its
    // start is fixed.
    EXPECT_NE(message.find("Subject: =?ISO-2022-JP?B?"), std::string::npos);
    // The two count lines have to stand next to each other in the body, in JIS, joined by CRLF.
    EXPECT_NE(
        message.find(ConvertUtf8ToJapaneseCode("更新ファイル数：3", JapaneseCode::kJis) + "\r\n" +
                     ConvertUtf8ToJapaneseCode("エラーファイル数：0", JapaneseCode::kJis)),
        std::string::npos);
}

// A mail server whose EHLO reply never ends: the mail fails with one line on standard error,
// the server sees the connection closed, and the run ends as one whose mail failed.
TEST_F(BackupAtStart, AMailServerWhoseReplyNeverEndsFailsTheMailAndTheRunEnds) {
    test::EndlessPeer peer(test::EndlessAnswer::SmtpEhlo);
    WriteSettings(
        "\r\n[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings\\Smtp]\r\n"
        "\"send_mail\"=\"1\"\r\n\"smtp_server\"=\"127.0.0.1\"\r\n\"smtp_port\"=\"" +
        std::to_string(peer.port()) +
        "\"\r\n\"fromaddress\"=\"hx@example.jp\"\r\n\"toaddress\"=\"admin@example.jp\"\r\n");
    WritePattern(dir / "dst", false);
    const std::string errors = dir / "stderr.txt";
    // Standard error goes to a file so the single failure line can be compared exactly.
    Child child = test::RunProgram({"-s"}, Env(), {}, errors);
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    // The backup itself was clean, and the exit status stays 0 even though the mail failed.
    EXPECT_TRUE(child.exitedWith(0));
    EXPECT_EQ(test::ReadFile(errors), "notice mail: the server's reply is too long\n");
    // The peer reports only that the connection was closed, so the program did not leave it open.
    EXPECT_EQ(peer.Stop(), std::vector<std::string>{"closed"});
    EXPECT_EQ(test::ListTreeText(dir / "dst"), "a.txt\nsub/\nsub/b.txt\n日本語.txt\n");
    EXPECT_EQ(FirstLine(pattern), "最新バックアップ日 T W エラー数 : 0 個");
}

}  // namespace
}  // namespace hx
