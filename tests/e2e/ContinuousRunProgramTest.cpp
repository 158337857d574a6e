// `hx2000 -sr` without a display: the pattern list is run, the program ends by itself with an
// exit status a cron job can act on; a session request goes to the login manager on the
// system bus; SIGTERM during a run cancels it cleanly.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/jconvert/Utf8Input.h"
#include "platform/SingleInstanceLock.h"
#include "platform/TextFile.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/SmtpPeer.h"
#include "tests/support/TempDir.h"

namespace hx {
namespace {

using test::Child;
using test::Masked;

// Sandbox for list runs. S.hxp is the start-up pattern, and the list entries are other pattern
// files written into hx2000.pat in the data folder.
struct ContinuousRunProgram : test::ProgramSandbox {
    std::string shown = dir / "S.hxp";
    // Added to the environment of every Start. The power-off test uses it to point the program at
    // a private bus.
    std::vector<std::string> extraEnv;

    // Each test starts with S saved and targeting dst-S. A run that wrongly falls back to the
    // start-up pattern therefore leaves dst-S behind, and the tests look for it.
    void SetUp() override {
        ProgramSandbox::SetUp();
        WriteSettings("");
        Pattern(shown, "dst-S");
    }

    // Logging on; `startup`: the start-up pattern, empty: S.
    void WriteSettings(const std::string& extra, const std::string& startup = "") {
        // Logging is always turned on, so every test can read HX2000.log.
        ProgramSandbox::WriteSettings(startup.empty() ? shown : startup,
                                      "\"logflg\"=\"1\"\r\n" + extra);
    }

    // A pattern backing up src/ into `dest` (none when empty), its status line "未実行".
    std::string Pattern(const std::string& path, const std::string& dest, int delayMs = 0,
                        const std::function<void(common::PatternOptionValues&)>& adjust = {}) {
        // An empty `dest` is passed on as empty rather than joined to dir, which gives a pattern
        // without a destination.
        SavePattern(path, {dir / "src/"}, dest.empty() ? "" : dir / dest, [&](common::Pattern& p) {
            // `delayMs` slows each file, so the signal tests can act while the run is still going.
            p.options.pauseMs = delayMs;
            if (adjust) adjust(p.options);
        });
        return path;
    }

    // Writes the header line and then the given lines unchanged, so tests can also write malformed
    // lists.
    void WriteList(const std::vector<std::string>& lines) {
        std::vector<std::string> all{"Hozonix2000 Pratice Succession File"};
        all.insert(all.end(), lines.begin(), lines.end());
        // A fatal failure here leaves only WriteList. The calling test goes on, but it is marked
        // failed.
        ASSERT_TRUE(platform::WriteTextFile(data + "hx2000.pat", all).ok());
    }

    // `meanwhile` gets the child's pid while the child runs, so a test can signal it.
    Child Start(std::vector<std::string> args = {"-sr"},
                const std::function<void(pid_t)>& meanwhile = {}) {
        return test::RunProgram(args, Env(extraEnv), meanwhile);
    }
};

TEST_F(ContinuousRunProgram, RunsTheEnabledEntriesLogsThemAndEndsWithItsStatus) {
    WriteSettings("\"lastpattern\"=\"1\"\r\n");
    const std::string a = Pattern(dir / "A.hxp", "dst-A"), b = Pattern(dir / "B.hxp", "dst-B");
    const std::string x = Pattern(dir / "X.hxp", "dst-X"), y = Pattern(dir / "Y.hxp", "dst-Y");
    const std::string c = Pattern(dir / "C.hxp", "dst-C");
    const std::string missing = dir / "M.hxp";
    // Only "True" with a capital T runs an entry: X (False) and Y (true) are skipped. A, the
    // missing file and B are attempted. Nothing after the empty line runs, so C does not run
    // either.
    WriteList({"False", x, "True", a, "True", missing, "true", y, "True", b, "", "True", c});
    // The contents are saved first, so the skipped patterns and S can be compared byte for byte
    // afterwards.
    const std::string before[] = {test::ReadFile(x), test::ReadFile(y), test::ReadFile(c),
                                  test::ReadFile(shown)};
    Child child = Start();
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    // Status 1 means the list completed, but an entry logged an error.
    EXPECT_TRUE(child.exitedWith(1)) << "completed, with the missing entry's error line";

    const std::string tree = "a.txt\nsub/\nsub/b.txt\n日本語.txt\n";
    EXPECT_EQ(test::ListTreeText(dir / "dst-A"), tree);
    EXPECT_EQ(test::ListTreeText(dir / "dst-B"), tree);
    const std::string all = test::ListTreeText(dir.path());
    // None of the skipped entries and not S made a destination, and the missing pattern was not
    // created as a file.
    for (const char* notThere : {"dst-X/", "dst-Y/", "dst-C/", "dst-S/", "M.hxp"})
        EXPECT_EQ(all.find(notThere), std::string::npos) << notThere;
    EXPECT_EQ(FirstLine(a), "最新バックアップ日 T W エラー数 : 0 個");
    EXPECT_EQ(FirstLine(b), "最新バックアップ日 T W エラー数 : 0 個");
    const std::string after[] = {test::ReadFile(x), test::ReadFile(y), test::ReadFile(c),
                                 test::ReadFile(shown)};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(after[i], before[i]) << i;

    // The block each run entry adds to the main log: the list-mode line naming the file, the count
    // block, the header, 3 updated files and the end line.
    auto block = [](const std::string& name) {
        return "連続実行モード->>バックアップパターン(" + name +
               ".hxp)\r\n---- ファイルカウント開始 ---- T\r\n---- ファイルカウント終了 ---- "
               "T\r\n【" +
               name + "】 ---- 処理開始 ---- T\r\n更新ファイル数 3 個\r\n【" + name +
               "】 ---- 処理終了 ---- T　エラー数 0\r\n";
    };
    EXPECT_EQ(Masked(test::ReadFile(logs + "HX2000.log")), block("A") + block("B"));
    auto ends = [](const std::string& name) {
        return "【" + name + "】 ---- 処理開始 ---- T\r\n【" + name +
               "】 ---- 処理終了 ---- T　エラー数 0\r\n";
    };
    // The missing entry's read error sits between A's and B's lines, in list order.
    EXPECT_EQ(Masked(test::ReadFile(logs + "HX20Err.log")),
              ends("A") + missing + " は読み込めませんでした。 No such file or directory\r\n" +
                  ends("B"));
    // The layout saved at the end names the start-up pattern, not the last entry.
    const std::string reg = *platform::Cp932ToUtf8(test::ReadFile(config + "/hx2000/user.reg"));
    // PatFile still names S after A and B ran.
    EXPECT_NE(reg.find("\"PatFile\"=\"" + shown + "\""), std::string::npos) << reg;
    EXPECT_NE(reg.find("\"MainWidth\""), std::string::npos);
}

// Status 0 means a clean run and 1 means completed with entry errors. Status 2 covers an entry
// without a destination, an empty list, a trailing flag line, or a start-up pattern that is
// unreadable or incomplete; the last two give 2 even though the list itself is valid.
TEST_F(ContinuousRunProgram, ExitStatusesTellAGoodRunFromAFailedOne) {
    const std::string a = Pattern(dir / "A.hxp", "dst-A");
    const std::string noDest = Pattern(dir / "N.hxp", "");
    const std::string garbage = dir / "garbage.hxp";
    test::WriteFile(garbage, "not a pattern\r\n");
    struct Case {
        const char* name;
        std::vector<std::string> list;
        std::string startup;  // the start-up pattern; empty: S
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {"clean series", {"True", a}, "", {"-sr"}, 0},
        {"a missing entry", {"True", dir / "M.hxp", "True", a}, "", {"-sr"}, 1},
        {"an entry without destination", {"True", noDest, "True", a}, "", {"-sr"}, 2},
        {"an empty list", {}, "", {"-sr"}, 2},
        {"a list ending in a flag line", {"True", a, "True"}, "", {"-sr"}, 2},
        {"an unreadable start-up pattern", {"True", a}, garbage, {"-sr"}, 2},
        {"an incomplete start-up pattern", {"True", a}, noDest, {"-sr"}, 2},
        {"-s with a clean pattern", {}, "", {"-s"}, 0},
        {"-s without destination", {}, noDest, {"-s"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites both the settings and the list. Destinations made by earlier cases
        // stay in place.
        WriteSettings("", c.startup);
        WriteList(c.list);
        Child child = Start(c.args);
        ASSERT_TRUE(child.exited) << "the program did not end by itself";
        EXPECT_TRUE(child.exitedWith(c.status)) << WEXITSTATUS(child.status);
    }
}

// A cron job started while the window (or another run) is up must learn that nothing ran.
TEST_F(ContinuousRunProgram, BesideAnotherInstanceNeitherRunStartsAndTheExitSaysSo) {
    // With this list, `-sr` would fill dst-A, while `-s` would fill dst-S from the start-up
    // pattern.
    WriteList({"True", Pattern(dir / "A.hxp", "dst-A")});
    const std::string errors = dir / "stderr.txt";
    struct Case {
        const char* arg;
        const char* destination;  // what the run would fill
    } cases[] = {{"-s", "dst-S/"}, {"-sr", "dst-A/"}};

    // Held as a first instance holds it: the same lock file under the same runtime folder.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Saved so that the test process gets back its own XDG_RUNTIME_DIR right after the lock is
    // taken.
    const std::string oldRuntime = runtime ? runtime : "";
    ::setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
    // Taken while XDG_RUNTIME_DIR points at dir/run.
    auto held = platform::TryAcquireInstanceLock("Hozonix2000");
    if (runtime) {
        ::setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    // The lock must be held by this process, not found held by another one.
    ASSERT_TRUE(held.ok() && !held->heldElsewhere());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        Child child = test::RunProgram({c.arg}, Env(), {}, errors);
        ASSERT_TRUE(child.exited) << "the program did not end by itself";
        // Both modes refuse with 2 and the message on standard error, and neither fills its
        // destination.
        EXPECT_TRUE(child.exitedWith(2)) << WEXITSTATUS(child.status);
        EXPECT_NE(test::ReadFile(errors).find("Hozonix2000は既に起動しています。"),
                  std::string::npos)
            << test::ReadFile(errors);
        EXPECT_EQ(test::ListTreeText(dir.path()).find(c.destination), std::string::npos);
    }

    // Once the first instance has gone, the same calls run.
    held->lock.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        Child child = test::RunProgram({c.arg}, Env(), {}, errors);
        ASSERT_TRUE(child.exited) << "the program did not end by itself";
        // Without the lock, both modes run and exit with 0.
        EXPECT_TRUE(child.exitedWith(0)) << WEXITSTATUS(child.status);
        EXPECT_NE(test::ListTreeText(dir.path()).find(c.destination), std::string::npos);
    }
}

// Two list entries, so the peer should receive two separate messages.
TEST_F(ContinuousRunProgram, EachPatternOfTheSeriesMailsItsOwnReport) {
    test::SmtpPeer peer;
    WriteSettings(
        "\r\n[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings\\Smtp]\r\n"
        "\"send_mail\"=\"1\"\r\n\"smtp_server\"=\"localhost\"\r\n\"smtp_port\"=\"" +
        std::to_string(peer.port()) +
        "\"\r\n\"fromaddress\"=\"hx@example.jp\"\r\n\"toaddress\"=\"admin@example.jp\"\r\n");
    WriteList({"True", Pattern(dir / "A.hxp", "dst-A"), "True", Pattern(dir / "B.hxp", "dst-B")});
    Child child = Start();
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    EXPECT_TRUE(child.exitedWith(0));
    const std::vector<std::string> messages = peer.Messages();
    ASSERT_EQ(messages.size(), 2u);
    using engine::jconvert::ConvertUtf8ToJapaneseCode;
    using engine::jconvert::JapaneseCode;
    // Each message carries its own count of 3 files.
    for (const std::string& message : messages) {
        EXPECT_NE(message.find(ConvertUtf8ToJapaneseCode("更新ファイル数：3", JapaneseCode::kJis)),
                  std::string::npos);
    }
}

// The login manager on a private system bus records the one power-off request of "-e".
TEST_F(ContinuousRunProgram, DashEPowersOffThroughTheLoginManager) {
    // The HardOff setting is turned on for this run.
    WriteSettings("\"HardOff\"=\"1\"\r\n");
    WriteList({"True", Pattern(dir / "A.hxp", "dst-A")});
    const std::string socket = dir / "bus";
    const std::string address = "unix:path=" + socket;
    // A private bus daemon listening on a socket inside the sandbox.
    pid_t bus = test::Spawn(
        {"/usr/bin/dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address},
        {"PATH=/usr/bin:/bin", "HOME=" + home});
    ASSERT_GT(bus, 0);
    const std::string record = dir / "requests.txt", ready = dir / "ready";
    pid_t logind = 0;
    struct stat st {};
    // Waits up to 500 × 10 ms = 5 s for the socket to appear before starting the script.
    for (int i = 0; i < 500 && ::stat(socket.c_str(), &st) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The script gets the record file, the bus address and a ready marker. The loop below allows
    // 1000 × 10 ms = 10 s for the marker.
    logind = test::Spawn({"/usr/bin/python3", FAKE_LOGIND, record, address, ready},
                         {"PATH=/usr/bin:/bin", "HOME=" + home});
    for (int i = 0; i < 1000 && ::stat(ready.c_str(), &st) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(::stat(ready.c_str(), &st), 0) << "the stand-in did not come up";

    // Only the program's system bus address is set, to the private daemon.
    extraEnv = {"DBUS_SYSTEM_BUS_ADDRESS=" + address};
    Child child = Start({"-e", "-sr"});
    // The helpers are stopped before the checks so a failed assertion cannot leave them running.
    // waitpid reaps them.
    kill(logind, SIGTERM);
    kill(bus, SIGTERM);
    waitpid(logind, nullptr, 0);
    waitpid(bus, nullptr, 0);
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    EXPECT_TRUE(child.exitedWith(0));
    EXPECT_EQ(test::ListTreeText(dir / "dst-A"), "a.txt\nsub/\nsub/b.txt\n日本語.txt\n");
    // Exactly one request was recorded: PowerOff with the argument False.
    EXPECT_EQ(test::ReadFile(record), "PowerOff False\n");
}

TEST_F(ContinuousRunProgram, SigtermCancelsTheRunAndTheProgramEndsCleanly) {
    // 12 extra files of 1000 bytes. With the 400 ms pause per file, the run lasts several seconds.
    for (int i = 0; i < 12; ++i)
        test::WriteFile(dir / ("src/f" + std::to_string(i) + ".txt"), std::string(1000, 'x'));
    Pattern(shown, "dst-S", 400);  // a pause after each file keeps the run going a while
    bool sent = false;
    Child child = Start({"-s"}, [&](pid_t pid) {
        const std::string copied = test::ListTreeText(dir / "dst-S");
        // SIGTERM is sent once, as soon as the first .txt shows up in dst-S. `sent` stops it from
        // being sent again.
        if (!sent && copied.find(".txt") != std::string::npos) {
            kill(pid, SIGTERM);
            sent = true;
        }
    });
    ASSERT_TRUE(sent) << "the run ended before it could be interrupted";
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    // Status 2 means a cancelled run.
    EXPECT_TRUE(child.exitedWith(2)) << "a cancelled run";

    const std::string source = test::ListTreeText(dir / "src");
    const std::string copied = test::ListTreeText(dir / "dst-S");
    // Fewer listing lines than the source means it stopped before copying everything.
    EXPECT_LT(copied.size(), source.size()) << "it stopped before the end";
    std::istringstream names(copied);
    // Each copied name must also be in the source, so no partly written or temporary names are
    // left behind.
    for (std::string name; std::getline(names, name);)
        EXPECT_NE(source.find(name + "\n"), std::string::npos) << "left behind: " << name;
    const std::string log = Masked(test::ReadFile(logs + "HX2000.log"));
    EXPECT_NE(log.find("【S】 ---- 処理終了 ---- T　エラー数 0 更新をキャンセルしました。\r\n"),
              std::string::npos)
        << log;
    // A cancelled run does not update the status line.
    EXPECT_EQ(FirstLine(shown), "未実行");
    const std::string reg = *platform::Cp932ToUtf8(test::ReadFile(config + "/hx2000/user.reg"));
    // The window layout is still saved after a cancel.
    EXPECT_NE(reg.find("\"MainWidth\""), std::string::npos) << "the layout was saved";
}

TEST_F(ContinuousRunProgram, SigtermWhileSyncDeletesLeavesTheRestOfTheOrphans) {
    // 20000 empty files in dst-S/old with no source counterpart, so a sync run has them to delete.
    // Confirmation is turned off below.
    constexpr int kOrphans = 20000;
    const std::string orphans = dir / "dst-S/old/";
    test::MakeDirs(orphans);
    for (int i = 0; i < kOrphans; ++i)
        test::WriteFile(orphans + "o" + std::to_string(i), "");
    Pattern(shown, "dst-S", 0, [](common::PatternOptionValues& o) {
        o.sync = true;
        o.askBeforeDelete = false;
    });
    bool sent = false;
    Child child = Start({"-s"}, [&](pid_t pid) {
        struct stat st {};
        // The signal goes out once o0 is gone, which shows the deletions have begun.
        if (!sent && ::stat((orphans + "o0").c_str(), &st) != 0) {  // the first one deleted
            kill(pid, SIGTERM);
            sent = true;
        }
    });
    ASSERT_TRUE(sent) << "the run ended before it could be interrupted";
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    EXPECT_TRUE(child.exitedWith(2)) << "a cancelled run";

    int left = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(orphans))
        ++left;
    // More than 10000 files must remain, so deletion stopped soon after the signal.
    EXPECT_GT(left, kOrphans / 2) << "the deletions went on after the cancel";
    const std::string log = Masked(test::ReadFile(logs + "HX2000.log"));
    EXPECT_NE(log.find("【S】 ---- 処理終了 ---- T　エラー数 0 更新をキャンセルしました。\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace hx
