// `hx2000 -s` with the notice mail on, against mail servers on 127.0.0.1: a log of any size goes
// out whole in bounded memory, and what a server says reaches standard error only escaped.
#include <sys/resource.h>

#include <fstream>

#include "common/settings/ProgramSettings.h"
#include "common/settings/SettingsStore.h"
#include "platform/OpenFile.h"
#include "platform/Utf8.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/ScriptedSmtpPeer.h"
#include "tests/support/SmtpPeer.h"
#include "tests/support/TempDir.h"

namespace hx {
namespace {

using test::Child;

struct NoticeMailProgram : test::ProgramSandbox {
    std::string pattern = dir / "日次.hxp";

    // A pattern copying src/ to dst/, logging on, and the mail to `port` with both logs attached.
    void Prepare(int port) {
        WriteSettings(pattern, "\"logflg\"=\"1\"\r\n");
        common::SettingsStore store(config + "/hx2000");
        ASSERT_TRUE(store
                        .Apply(common::SettingsChanges()
                                   .WriteText(common::kSmtpKey, "send_mail", "1")
                                   .WriteText(common::kSmtpKey, "attach_on", "1")
                                   .WriteText(common::kSmtpKey, "alllog", "1")
                                   .WriteText(common::kSmtpKey, "smtp_server", "127.0.0.1")
                                   .WriteText(common::kSmtpKey, "smtp_port", std::to_string(port))
                                   .WriteText(common::kSmtpKey, "fromaddress", "hx@example.jp")
                                   .WriteText(common::kSmtpKey, "toaddress", "admin@example.jp"))
                        .ok());
        // The source folder's tree kept.
        SavePattern(pattern, {dir / "src/"}, dir / "dst",
                    [](common::Pattern& p) { p.options.keepTree = true; });
    }

    // Runs `hx2000 -s` to its end (two minutes at most), giving its peak resident memory.
    Child Run(const std::string& stderrFile, std::int64_t& peakBytes) {
        const pid_t pid = test::Spawn({HX2000_BINARY, "-s"}, Env(), stderrFile);
        Child child;
        if (pid <= 0) return child;
        rusage usage{};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (std::chrono::steady_clock::now() < deadline) {
            if (wait4(pid, &child.status, WNOHANG, &usage) == pid) {
                child.exited = true;
                peakBytes = std::int64_t{usage.ru_maxrss} * 1024;
                return child;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, SIGKILL);
        waitpid(pid, &child.status, 0);
        return child;
    }
};

// The log is past the bound of the programs' own files; it is attached and there is no size
// limit. The mail goes out with the log whole, and the program holds about as much memory as
// with a small log.
TEST_F(NoticeMailProgram, ALogPastTheOwnFileBoundIsMailedWholeInBoundedMemory) {
    test::SmtpPeer peer({.noSizeLimit = true});
    Prepare(peer.port());
    test::MakeDirs(logs);
    const std::string stderrFile = dir / "stderr.txt";

    std::int64_t smallPeak = 0;
    Child small = Run(stderrFile, smallPeak);
    ASSERT_TRUE(small.exitedWith(0)) << test::ReadFile(stderrFile);
    ASSERT_EQ(peer.Messages().size(), 1u);

    {
        std::ofstream out(logs + "HX2000.log", std::ios::binary | std::ios::app);
        std::string block;
        for (int i = 0; i < 256; ++i)
            block += ".earlier line " + std::to_string(i) + static_cast<char>(i) + "\r\n";
        for (std::size_t written = 0; written <= platform::kOwnFileLimit + (1 << 20);
             written += block.size())
            out << block;
    }
    std::int64_t largePeak = 0;
    Child large = Run(stderrFile, largePeak);
    ASSERT_TRUE(large.exitedWith(0)) << test::ReadFile(stderrFile);
    EXPECT_EQ(test::ReadFile(stderrFile), "");
    ASSERT_EQ(peer.Messages().size(), 2u);
    // As the server's mail library decodes it: the log as the run left it.
    const std::string received = test::ReadFile(peer.AttachmentPath(2, 1));
    EXPECT_GT(received.size(), platform::kOwnFileLimit);
    EXPECT_TRUE(received == test::ReadFile(logs + "HX2000.log")) << received.size();
    EXPECT_EQ(test::ReadFile(peer.AttachmentPath(2, 2)), test::ReadFile(logs + "HX20Err.log"));
#if !defined(__SANITIZE_ADDRESS__)  // its quarantine keeps freed memory resident
    EXPECT_LT(largePeak - smallPeak, std::int64_t{16} << 20) << smallPeak << " " << largePeak;
#endif
}

// The greeting of a hostile server, with escape sequences, bytes that are not UTF-8 and a NUL:
// standard error shows each of them as "\xNN" and holds nothing else that is not text.
TEST_F(NoticeMailProgram, AHostileGreetingReachesStandardErrorEscaped) {
    using namespace std::string_literals;
    test::ScriptedSmtpPeer peer("250 \xff\xfe\x80\x1b[2J\x00ok\r\n"s, {});
    Prepare(peer.port());
    const std::string stderrFile = dir / "stderr.txt";
    std::int64_t peak = 0;
    Child child = Run(stderrFile, peak);
    EXPECT_TRUE(child.exitedWith(0));
    EXPECT_EQ(peer.Verbs(), std::vector<std::string>{"QUIT"});
    const std::string errors = test::ReadFile(stderrFile);
    EXPECT_EQ(errors, "notice mail: greeting: 250 \\xff\\xfe\\x80\\x1b[2J\\x00ok\n");
    EXPECT_TRUE(platform::IsValidUtf8(errors));
    for (const std::string& log : {logs + "HX2000.log", logs + "HX20Err.log"})
        EXPECT_EQ(test::ReadFile(log).find_first_of("\x1b\xff"), std::string::npos) << log;
}

}  // namespace
}  // namespace hx
