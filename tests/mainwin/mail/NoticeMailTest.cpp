/*
 * Tests for the backup notice mail. Most cases go through the fixture's Send, which builds a
 * NoticeMailCall on a settings store in a temporary folder, fixes the machine facts through
 * NoticeMailServices, and sends to a local test SMTP peer. The pane lines, warning boxes and
 * reported failures it collects are then compared with the commands and messages the peer
 * recorded. One case drives SmtpClient directly with a message source that fails partway. Helpers
 * convert expected text to ISO-2022-JP and pull the attachments back out of a received MIME
 * message.
 */
#include "mainwin/mail/NoticeMail.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <stdlib.h>

#include <QByteArray>
#include <fstream>
#include <regex>

#include "common/settings/MailSettings.h"
#include "common/settings/ProgramSettings.h"
#include "common/settings/SettingsStore.h"
#include "mainwin/mail/SmtpClient.h"
#include "platform/OpenFile.h"
#include "platform/Utf8.h"
#include "tests/support/EndlessPeer.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/ScriptedSmtpPeer.h"
#include "tests/support/SmtpPeer.h"
#include "tests/support/TempDir.h"

namespace hx::mainwin::mail {
namespace {

const std::string kMail = "MAIL FROM:<hx@example.jp>";
const std::string kRcpt = "RCPT TO:<admin@example.jp>";
const std::string kSubject = "［Hozonix2000］バックアップ完了通知";

// ISO-2022-JP as the system's converter writes it, with the return to ASCII written as
// ESC ( J the way the mail writes it.
std::string Jis(const std::string& utf8) {
    // Each call opens its own converter and closes it before returning, so helpers can call it
    // freely.
    iconv_t cd = iconv_open("ISO-2022-JP", "UTF-8");
    // Four bytes per input byte plus 16 leaves room for the escape sequences that switch character
    // sets in and out.
    std::string in = utf8, out(utf8.size() * 4 + 16, '\0');
    char* src = in.data();
    char* dst = out.data();
    size_t left = in.size(), room = out.size();
    EXPECT_NE(iconv(cd, &src, &left, &dst, &room), static_cast<size_t>(-1)) << utf8;
    // The call with null input flushes the converter, which writes the final switch back to ASCII
    // that the regex below rewrites.
    EXPECT_NE(iconv(cd, nullptr, nullptr, &dst, &room), static_cast<size_t>(-1));
    iconv_close(cd);
    // room is the unused tail of out, so this keeps only the bytes the converter wrote.
    out.resize(out.size() - room);
    return std::regex_replace(out, std::regex("\x1b\\(B"), "\x1b(J");
}

// Sets an environment value for one test.
class ScopedEnv {
public:
    // The earlier value, if there was one, is saved before it is overwritten so the destructor can
    // restore it.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    // A variable that did not exist before the test is removed again rather than left set to an
    // empty value.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name passed in must outlive this object; the tests pass
    // string literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct NoticeMailTest : ::testing::Test {
    test::TempDir dir;
    // Settings live under the temporary folder, so every test starts from an empty store.
    common::SettingsStore store{dir / "config"};
    engine::TMailMsg mail;
    NoticeMailServices services;
    int errorCount = 0;
    std::vector<std::string> pane, boxes, failures;

    void SetUp() override {
        services.computerName = [] { return "pc01"; };
        services.userName = [] { return "taro"; };
        // The expected body shows these sizes divided by 1024: 16709804032 / 1024 = 16,318,168 KB
        // and 9437184000 / 1024 = 9,216,000 KB.
        services.memory = [] {
            return Result<platform::MemoryStatus>(platform::MemoryStatus{16709804032, 9437184000});
        };
        services.now = [] { return std::time_t{1709647629}; };  // 2024-03-05 14:07:09 UTC
        services.timeouts.connect = std::chrono::milliseconds(5000);
        services.timeouts.reply = std::chrono::milliseconds(1500);
        mail.start = "バックアップ開始日時：2024年3月5日 23時0分0秒";
        mail.end = "バックアップ終了日時：2024年3月5日 23時7分9秒";
        mail.updated = "更新ファイル数：3";
        mail.failed = "エラーファイル数：0";
        mail.freeSpace = "バックアップ先 空き容量：/ 1,234 バイト";
        // A complete mail setup: sender, one recipient, subject, a local server and login details.
        // Tests change only the keys they exercise.
        Set("fromaddress", "hx@example.jp");
        Set("toaddress", "admin@example.jp");
        Set("subject", kSubject);
        Set("smtp_server", "127.0.0.1");
        Set("smtp_loginname", "taro");
        Set("smtp_loginpass", "pa55-word");
    }

    // Every mail setting is written under the SMTP section key of the store.
    void Set(std::string_view name, const std::string& value) {
        ASSERT_TRUE(store.WriteText(common::kSmtpKey, name, value).ok());
    }
    // Flags are stored as the text "1" or "0".
    void Flag(std::string_view name, bool on) { Set(name, on ? "1" : "0"); }

    // Collects pane lines, warning boxes and failure texts into the fixture's vectors, so a test
    // can compare them after the call returns.
    void Send() {
        NoticeMailCall call;
        call.store = &store;
        call.mail = &mail;
        call.errorCount = errorCount;
        call.mainLogPath = dir / "logs/HX2000.log";
        call.errorLogPath = dir / "logs/HX20Err.log";
        call.addPaneLine = [this](const std::string& line) { pane.push_back(line); };
        // Nothing here needs pending UI events handled, so this is a no-op.
        call.processPendingMessages = [] {};
        call.warnBox = [this](const std::string& text) { boxes.push_back(text); };
        call.reportFailure = [this](const std::string& text) { failures.push_back(text); };
        SendNoticeMail(call, services);
    }
};

// Expected pane sequences: a full send; a failure before the sending step; and a failure after
// sending began.
const std::vector<std::string> kSent{kLoggingInLine, kSendingLine, kDoneLine};
const std::vector<std::string> kFailed{kLoggingInLine, kFailedLine};
const std::vector<std::string> kFailedSending{kLoggingInLine, kSendingLine, kFailedLine};

struct DialogueCase {
    const char* name;
    // peer options for test::SmtpPeer; an empty value gives a peer with its default behaviour.
    test::SmtpPeerOptions peer{};
    bool ssl = false, login = false;
    const char* host = "127.0.0.1";
    const char* password = "pa55-word";
    bool trustOtherCa = false;
    bool silent = false;
    int errSendWithErrors = -1;  // -1: err_send off; else on, with this many errors
    // The commands the peer is expected to receive, in order. An empty list means the program
    // never reached the peer.
    std::vector<std::string> verbs{};
    std::vector<std::string> pane{};
};

// Each case below rewrites every setting it depends on, so cases do not leak into one another.
TEST_F(NoticeMailTest, DialogueWithARealServer) {
    const DialogueCase cases[] = {
        {.name = "TLS and PLAIN, the host by name",
         .peer = {.starttls = true},
         .ssl = true,
         .login = true,
         .host = "localhost",
         .verbs = {"EHLO", "STARTTLS", "EHLO", "AUTH PLAIN", kMail, kRcpt, "DATA", "QUIT"},
         .pane = kSent},
        {.name = "PLAIN and LOGIN refused, then CRAM-MD5",
         .peer = {.starttls = true, .refuse = "PLAIN LOGIN"},
         .ssl = true,
         .login = true,
         .verbs = {"EHLO", "STARTTLS", "EHLO", "AUTH PLAIN", "AUTH LOGIN", "AUTH CRAM-MD5", kMail,
                   kRcpt, "DATA", "QUIT"},
         .pane = kSent},
        {.name = "a wrong password",
         .peer = {.starttls = true},
         .ssl = true,
         .login = true,
         .password = "wrong",
         .verbs = {"EHLO", "STARTTLS", "EHLO", "AUTH PLAIN", "AUTH LOGIN", "AUTH CRAM-MD5", "QUIT"},
         .pane = kFailed},
        {.name = "no STARTTLS",
         .peer = {},
         .ssl = true,
         .login = true,
         .verbs = {"EHLO", "QUIT"},
         .pane = kFailed},
        {.name = "an untrusted CA",
         .peer = {.starttls = true},
         .ssl = true,
         .login = true,
         .trustOtherCa = true,
         .verbs = {"EHLO", "STARTTLS"},
         .pane = kFailed},
        {.name = "a certificate for another name",
         .peer = {.starttls = true, .wrongNameCertificate = true},
         .ssl = true,
         .login = true,
         .verbs = {"EHLO", "STARTTLS"},
         .pane = kFailed},
        {.name = "login without TLS and only PLAIN and LOGIN",
         .peer = {.mechanisms = "PLAIN LOGIN"},
         .login = true,
         .verbs = {"EHLO", "QUIT"},
         .pane = kFailed},
        {.name = "login without TLS with CRAM-MD5",
         .peer = {},
         .login = true,
         .verbs = {"EHLO", "AUTH CRAM-MD5", kMail, kRcpt, "DATA", "QUIT"},
         .pane = kSent},
        {.name = "no login",
         .peer = {},
         .verbs = {"EHLO", kMail, kRcpt, "DATA", "QUIT"},
         .pane = kSent},
        {.name = "the recipient refused",
         .peer = {.refuseRcpt = "admin@example.jp"},
         .verbs = {"EHLO", kMail, kRcpt, "QUIT"},
         .pane = kFailedSending},
        {.name = "a server that never greets", .silent = true, .pane = kFailed},
        {.name = "errors only, none counted", .errSendWithErrors = 0},
        {.name = "errors only, one counted",
         .errSendWithErrors = 1,
         .verbs = {"EHLO", kMail, kRcpt, "DATA", "QUIT"},
         .pane = kSent},
    };
    // pane and failures are cleared per case; boxes are not, and no case here checks them.
    for (const DialogueCase& c : cases) {
        SCOPED_TRACE(c.name);
        pane.clear();
        failures.clear();
        // Both peers are always created. When silent is set, the mail goes to SilentPeer, and
        // SmtpPeer's verb list stays empty.
        test::SmtpPeer peer(c.peer);
        test::SilentPeer silent;
        // With the other CA as the trust file, the peer's certificate cannot be verified, which is
        // how the untrusted-CA case fails after STARTTLS.
        ScopedEnv trust("SSL_CERT_FILE",
                        c.trustOtherCa ? test::Certificates().otherCa : test::Certificates().ca);
        Set("smtp_server", std::string(c.host));
        Set("smtp_port", std::to_string(c.silent ? silent.port() : peer.port()));
        Flag("smtp_ssl", c.ssl);
        Flag("smtp_login", c.login);
        Set("smtp_loginpass", std::string(c.password));
        Flag("err_send", c.errSendWithErrors >= 0);
        // A negative case value turns err_send off and counts zero errors. With err_send on and 0
        // errors the mail is skipped entirely, so verbs and pane are both empty.
        errorCount = std::max(c.errSendWithErrors, 0);
        Send();
        EXPECT_EQ(peer.Verbs(), c.verbs);
        EXPECT_EQ(pane, c.pane);
        // A message reaches the peer only when the pane shows the full sent sequence.
        EXPECT_EQ(peer.Messages().size(), c.pane == kSent ? 1u : 0u);
        // Exactly one failure is reported for any attempt that failed; a successful send and a
        // skipped mail report none.
        EXPECT_EQ(failures.size(), c.pane == kSent || c.pane.empty() ? 0u : 1u);
        // Whatever the failure text says, it must never contain the login password.
        for (const std::string& text : failures)
            EXPECT_EQ(text.find("pa55-word"), std::string::npos) << text;
    }
}

// The server streams its reply without end: the mail fails with one reason as soon as the reply
// passes its bound, holding little memory, and the connection is closed instead of read on.
TEST_F(NoticeMailTest, AReplyThatNeverEndsFailsTheMailAndClosesTheConnection) {
    // The endless reply is tried at two points: in place of the greeting and in place of the EHLO
    // reply.
    for (test::EndlessAnswer answer :
         {test::EndlessAnswer::SmtpGreeting, test::EndlessAnswer::SmtpEhlo}) {
        SCOPED_TRACE(static_cast<int>(answer));
        pane.clear();
        failures.clear();
        test::EndlessPeer peer(answer);
        Set("smtp_port", std::to_string(peer.port()));
        test::PeakMemory memory;
        Send();
        // Memory growth is measured around the whole send; a reply that kept being buffered would
        // push it past the bound.
        EXPECT_TRUE(memory.StayedBelow(test::kBoundedGrowth)) << memory.GrowthBytes();
        EXPECT_EQ(pane, kFailed);
        EXPECT_EQ(failures, std::vector<std::string>{"the server's reply is too long"});
        // Stop reports how the peer's connection ended; "closed" means the client hung up rather
        // than staying connected to read.
        EXPECT_EQ(peer.Stop(), std::vector<std::string>{"closed"});
    }
}

TEST_F(NoticeMailTest, MessageHeadersAndBodyLines) {
    // The subject is expected as ISO-2022-JP base64 encoded words, with the plain ASCII part
    // between them left unencoded.
    const std::string subject =
        "=?ISO-2022-JP?B?GyRCIU4bKEo=?=Hozonix2000"
        "=?ISO-2022-JP?B?GyRCIU8lUCVDJS8lIiVDJVc0ME47RExDThsoSg==?=";
    const std::string banner = "--------------- Hozonix20000 System Message ---------------\r\n";
    const std::string difference = "バックアップ先 容量差分：/ -4,096 バイト";
    // The capacity-difference line appears in the body only when mail.difference is non-empty.
    for (bool withDifference : {false, true}) {
        SCOPED_TRACE(withDifference);
        test::SmtpPeer peer;
        Set("smtp_port", std::to_string(peer.port()));
        mail.difference = withDifference ? difference : "";
        mail.freeSpace = ".";  // a lone dot must not end the message early
        Send();
        ASSERT_EQ(peer.Messages().size(), 1u);
        // The body is the banner, then each report line converted to ISO-2022-JP and ended with
        // CRLF, then the banner again.
        std::string body = banner + Jis("コンピュータ名：pc01") + "\r\n" +
                           Jis("ログインユーザー名：taro") + "\r\n" + Jis(mail.start) + "\r\n" +
                           Jis(mail.end) + "\r\n" + Jis(mail.updated) + "\r\n" + Jis(mail.failed) +
                           "\r\n" + Jis(mail.freeSpace) + "\r\n";
        if (withDifference) body += Jis(difference) + "\r\n";
        body += Jis("物理メモリ： 16,318,168 KB") + "\r\n" + Jis("空きメモリ： 9,216,000 KB") +
                "\r\n" + banner;
        // The date comes from services.now and is written in UTC as "+0000".
        EXPECT_EQ(peer.Messages()[0],
                  "From: hx@example.jp\r\nTo: admin@example.jp\r\nSubject: " + subject +
                      "\r\nDate: Tue, 5 Mar 2024 14:07:09 +0000\r\nMIME-Version: 1.0\r\n"
                      "Content-Type: text/plain; charset=ISO-2022-JP\r\n"
                      "Content-Transfer-Encoding: 7bit\r\n\r\n" +
                      body);
        // This guards against Jis and the mail agreeing on output with no two-byte section at all:
        // the body must contain ESC $ B.
        EXPECT_NE(body.find("\x1b$B"), std::string::npos);
        // Sending also fills the computer and user lines into the mail record from the services.
        EXPECT_EQ(mail.computer, "コンピュータ名：pc01");
        EXPECT_EQ(mail.user, "ログインユーザー名：taro");
    }
}

// The attachments of a message: (announced name, decoded content), in order.
std::vector<std::pair<std::string, std::string>> Attachments(const std::string& message) {
    std::smatch m;
    std::vector<std::pair<std::string, std::string>> files;
    // A message without a boundary parameter has no parts, so the result is empty.
    if (!std::regex_search(message, m, std::regex("boundary=\"([^\"]+)\""))) return files;
    const std::string separator = "--" + m[1].str() + "\r\n";
    std::size_t at = message.find(separator);
    while (at != std::string::npos) {
        // Each part ends at the CRLF before the next boundary line. If none is found, next is npos
        // and substr takes the rest of the message.
        std::size_t next = message.find("\r\n--" + m[1].str(), at + separator.size());
        std::string part = message.substr(at + separator.size(), next - at - separator.size());
        std::smatch name;
        // Only parts that announce a filename count; the text part of the body has none and is
        // skipped.
        if (std::regex_search(part, name, std::regex("filename=\"([^\"]+)\""))) {
            // The part's content starts after the blank line that ends its headers.
            std::string data = part.substr(part.find("\r\n\r\n") + 4);
            files.emplace_back(
                name[1].str(),
                QByteArray::fromBase64(QByteArray::fromStdString(data)).toStdString());
        }
        // The search resumes at the next separator. A closing boundary ends in "--" rather than
        // CRLF, so it does not match and the loop stops.
        at = next == std::string::npos ? next : message.find(separator, next);
    }
    return files;
}

TEST_F(NoticeMailTest, AttachesTheRunsLogs) {
    test::MakeDirs(dir / "logs");
    test::WriteFile(dir / "logs/HX2000.log", "main\r\nlog\r\n");
    // The error log holds non-ASCII bytes and a line that is a lone dot. The explicit length of 12
    // fixes exactly the bytes written.
    test::WriteFile(dir / "logs/HX20Err.log", std::string("\x82\xa0 error\r\n.\r\n", 12));
    using Files = std::vector<std::pair<std::string, std::string>>;
    // alllog chooses between attaching only the error log and attaching both logs, main log first.
    // With compress on, no archive can be built here, so the mail goes out with no attachments.
    const struct {
        bool alllog;
        bool compress;
        Files files;
    } cases[] = {
        {false, false, {{"HX20Err.log", std::string("\x82\xa0 error\r\n.\r\n", 12)}}},
        {true,
         false,
         {{"HX2000.log", "main\r\nlog\r\n"},
          {"HX20Err.log", std::string("\x82\xa0 error\r\n.\r\n", 12)}}},
        {true, true, {}},  // no archive can be made here: the mail goes without
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alllog << c.compress);
        pane.clear();
        test::SmtpPeer peer;
        Set("smtp_port", std::to_string(peer.port()));
        Flag("attach_on", true);
        Flag("alllog", c.alllog);
        Flag("attach_comp", c.compress);
        Send();
        EXPECT_EQ(pane, kSent);
        // boxes is never cleared, so this checks that no case at all raised a warning box.
        EXPECT_TRUE(boxes.empty());
        ASSERT_EQ(peer.Messages().size(), 1u);
        EXPECT_EQ(Attachments(peer.Messages()[0]), c.files);
    }
}

// A log larger than the bound of the programs' own files, with every byte value and lines that
// begin with ".": the mail carries it whole, read and encoded a piece at a time, so the memory
// it takes stays far below the log's size.
TEST_F(NoticeMailTest, ALogOverTheOwnFileBoundGoesOutWholeInLittleMemory) {
    test::MakeDirs(dir / "logs");
    const std::string log = dir / "logs/HX2000.log";
    {
        // Each 256-line block starts every line with "." and carries one byte of each value from 0
        // to 255.
        std::ofstream out(log, std::ios::binary);
        std::string block;
        for (int i = 0; i < 256; ++i)
            block +=
                ".line " + std::to_string(i) + " " + std::string(1, static_cast<char>(i)) + "\r\n";
        // Blocks are written until the file passes kOwnFileLimit by at least 1 MiB.
        for (std::size_t written = 0; written <= platform::kOwnFileLimit + (1 << 20);
             written += block.size())
            out << block;
    }
    test::WriteFile(dir / "logs/HX20Err.log", "error\r\n");
    // Without noSizeLimit the peer could refuse a message this large.
    test::SmtpPeer peer({.noSizeLimit = true});
    Set("smtp_port", std::to_string(peer.port()));
    Flag("attach_on", true);
    Flag("alllog", true);
    services.timeouts.reply = std::chrono::milliseconds(60000);  // the server stores 90 MB
    test::PeakMemory memory;
    Send();
    EXPECT_TRUE(memory.StayedBelow(test::kBoundedGrowth)) << memory.GrowthBytes();
    EXPECT_EQ(pane, kSent);
    EXPECT_TRUE(failures.empty()) << failures.front();
    // As the server's mail library decodes them.
    const std::string received = test::ReadFile(peer.AttachmentPath(1, 1));
    // Compared with == rather than EXPECT_EQ, so a mismatch prints only the size instead of both
    // whole logs.
    EXPECT_TRUE(received == test::ReadFile(log)) << received.size();
    EXPECT_EQ(test::ReadFile(peer.AttachmentPath(1, 2)), "error\r\n");
}

// Gives two pieces, then cannot go on, as a log that cannot be read further.
class FailingMessage : public MessageSource {
public:
    // The first call gives a header piece and the second a body line; every later call fails with
    // an error message.
    bool Next(std::string& piece, std::string& error) override {
        if (given_ == 2) {
            error = "cannot read the log";
            return false;
        }
        piece = ++given_ == 1 ? "Subject: half\r\n\r\n" : "first line\r\n";
        return true;
    }

private:
    // Number of pieces handed out so far.
    int given_ = 0;
};

TEST_F(NoticeMailTest, AMessageThatCannotBeCompletedIsNeverDelivered) {
    test::SmtpPeer peer;
    SmtpOptions options;
    options.host = "127.0.0.1";
    options.port = peer.port();
    options.timeouts = services.timeouts;
    // SmtpClient is used directly so the message source can be swapped for one that fails partway.
    SmtpClient client(options);
    ASSERT_TRUE(client.ConnectAndLogin()) << client.error();
    FailingMessage message;
    // Send must fail with the source's own error and drop the connection.
    EXPECT_FALSE(client.Send("hx@example.jp", {"admin@example.jp"}, message));
    EXPECT_EQ(client.error(), "cannot read the log");
    EXPECT_FALSE(client.connected());
    // No final dot and no QUIT, which the server would have taken for a line of the message.
    EXPECT_EQ(peer.Verbs(), (std::vector<std::string>{"EHLO", kMail, kRcpt, "DATA"}));
    EXPECT_TRUE(peer.Messages().empty());
}

// A server's replies are quoted in the failure with every control character and every byte
// that is not UTF-8 shown as "\xNN": they reach a terminal or a mail of cron's.
TEST_F(NoticeMailTest, HostileRepliesAreQuotedWithTheirControlsShown) {
    using namespace std::string_literals;
    // Each case pairs a greeting and a set of per-command replies with the exact failure text
    // expected. The std::string literals keep embedded NUL bytes that a C string would cut short.
    const struct {
        const char* name;
        std::string greeting;
        std::map<std::string, std::string> replies;
        std::string failure;
    } cases[] = {
        {"greeting",
         "250 \xff\xfe\x80\x1b[2J\x00ok\r\n"s,
         {},
         "greeting: 250 \\xff\\xfe\\x80\\x1b[2J\\x00ok"},
        {"EHLO and HELO",
         "220 peer\r\n",
         {{"EHLO", "550 \x1b[31mno\r\n"},
          {"HELO",
           "554 \x07"
           "bell\xc2\x9b\r\n"}},
         "HELO: 554 \\x07bell\\xc2\\x9b"},
        {"MAIL",
         "220 peer\r\n",
         {{"MAIL", "550 \x1b]0;title\x07\r\n"}},
         "MAIL FROM: 550 \\x1b]0;title\\x07"},
        {"RCPT",
         "220 peer\r\n",
         {{"RCPT", "550 bad \xc0\xaf\xed\xa0\x80 \x7f\r\n"}},
         "RCPT TO: 550 bad \\xc0\\xaf\\xed\\xa0\\x80 \\x7f"},
        {"DATA",
         "220 peer\r\n",
         {{"DATA", "554 a\rb\tc\xe2\x80\xa8\r\n"}},
         "DATA: 554 a\\x0db\\x09c\\xe2\\x80\\xa8"},
        {"the message",
         "220 peer\r\n",
         {{".", "552 \x1b[2J\x00\r\n"s}},
         "message: 552 \\x1b[2J\\x00"},
        {"Japanese",
         "220 peer\r\n",
         {{"RCPT", "550 宛先が見つかりません\r\n"}},
         "RCPT TO: 550 宛先が見つかりません"},
    };
    // Every hostile reply must still end with QUIT, produce exactly one failure text, and leave
    // that text valid UTF-8 with no control bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pane.clear();
        failures.clear();
        test::ScriptedSmtpPeer peer(c.greeting, c.replies);
        Set("smtp_port", std::to_string(peer.port()));
        Send();
        const std::vector<std::string> verbs = peer.Verbs();
        // The session is still closed with QUIT, even after the server sent control bytes.
        EXPECT_TRUE(!verbs.empty() && verbs.back() == "QUIT");
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0], c.failure);
        EXPECT_TRUE(platform::IsValidUtf8(failures[0]));
        for (unsigned char byte : failures[0])
            EXPECT_TRUE(byte >= 0x20 && byte != 0x7f) << static_cast<int>(byte);
    }
}

// The main log is never written, so attaching all logs cannot complete.
TEST_F(NoticeMailTest, AMissingLogFailsTheMailBeforeAnythingIsSent) {
    test::MakeDirs(dir / "logs");
    test::WriteFile(dir / "logs/HX20Err.log", "error\r\n");
    test::SmtpPeer peer;
    Set("smtp_port", std::to_string(peer.port()));
    Flag("attach_on", true);
    Flag("alllog", true);
    Send();
    EXPECT_EQ(pane, kFailedSending);
    // The failure comes after EHLO and before MAIL FROM, so the server only sees the session
    // opened and closed.
    EXPECT_EQ(peer.Verbs(), (std::vector<std::string>{"EHLO", "QUIT"}));
    EXPECT_TRUE(peer.Messages().empty());
}

// Each case must fail before any connection is made, so the peer records no commands.
TEST_F(NoticeMailTest, BadSettingsFailWithoutAConnection) {
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"smtp_server", ""},
        {"toaddress", " , "},
        {"smtp_port", "0"},
        {"smtp_port", "70000"},
        // The store holds no line breaks; other control characters it does hold.
        {"toaddress", "admin@example.jp\x0bRCPT TO:<x@example.jp>"},
        {"fromaddress", "hx@example.jp\x1b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        pane.clear();
        test::SmtpPeer peer;
        // The port is set to the live peer first, so cases that do not touch the port would reach
        // it if the check let them through.
        Set("smtp_port", std::to_string(peer.port()));
        Set(c.name, std::string(c.value));
        Send();
        EXPECT_EQ(pane, kFailed);
        EXPECT_TRUE(peer.Verbs().empty());
        // SetUp is called again to restore every setting a case may have changed. It does not
        // write smtp_port, which the next case sets again.
        SetUp();
    }
}

// The password was sealed under another key file (another account, a lost key file).
TEST_F(NoticeMailTest, AnUnreadablePasswordIsNeverSentAsAnEmptyOne) {
    // Writing a different protect.key makes the password stored at SetUp unreadable, as the last
    // check in the loop confirms.
    test::WriteFile(store.folder() + "/protect.key", std::string(32, 'k'));
    const struct {
        bool login;
        std::vector<std::string> verbs, pane;
    } cases[] = {
        {true, {}, {kLoggingInLine, kUnreadablePasswordLine, kFailedLine}},
        {false, {"EHLO", kMail, kRcpt, "DATA", "QUIT"}, kSent},  // no login needs none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login);
        pane.clear();
        failures.clear();
        test::SmtpPeer peer;
        Set("smtp_port", std::to_string(peer.port()));
        Flag("smtp_login", c.login);
        Send();
        EXPECT_EQ(peer.Verbs(), c.verbs);
        EXPECT_EQ(pane, c.pane);
        EXPECT_EQ(failures.size(), c.login ? 1u : 0u);
        // The failed attempt leaves the stored password as it was: still unreadable, and not
        // replaced with an empty value.
        EXPECT_FALSE(store.ReadSecret(common::mail::kSmtpLoginpass, "").readable());
    }
}

TEST_F(NoticeMailTest, TlsThatCannotStartShowsItsBoxAndSendsNothing) {
    const struct {
        TlsLibrary library;
        const char* box;
    } cases[] = {
        {TlsLibrary::CryptoMissing, "SMTP over SSL利用時はlibeay32.dllが必要です。"},
        {TlsLibrary::SslMissing, "SMTP over SSL利用時はssleay32.dllが必要です。"},
    };
    // TLS is turned on, so the TLS library check runs before anything else.
    Flag("smtp_ssl", true);
    for (const auto& c : cases) {
        boxes.clear();
        // The lambda captures the current case by reference; it is only used during the Send
        // below.
        services.tlsLibrary = [&c] { return c.library; };
        Send();
        EXPECT_EQ(boxes, std::vector<std::string>{c.box});
        // pane is never cleared, so it stays empty across both cases: neither attempt wrote any
        // pane line.
        EXPECT_TRUE(pane.empty());
    }
}

}  // namespace
}  // namespace hx::mainwin::mail
