// `hx2000 -s` syncing a destination that holds what the sync must never delete: a source of
// the pattern, and the program's own settings, data, logs and pattern file.
#include <sys/stat.h>

#include <filesystem>

#include "tests/e2e/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace hx {
namespace {

using test::Child;
using test::Masked;

struct SyncProtection : test::ProgramSandbox {
    // Sync without questions in the flat layout, logging on.
    void Prepare(const std::string& pattern, const std::string& source, const std::string& dest) {
        // A single source goes through the list form, so both forms write the same settings and
        // pattern.
        Prepare(pattern, std::vector<std::string>{source}, dest);
    }
    void Prepare(const std::string& pattern, const std::vector<std::string>& sources,
                 const std::string& dest) {
        ProgramSandbox::WriteSettings(pattern, "\"logflg\"=\"1\"\r\n");
        // With askBeforeDelete off, sync deletions in the destination happen without a prompt.
        SavePattern(pattern, sources, dest, [](common::Pattern& p) {
            p.options.sync = true;
            p.options.askBeforeDelete = false;
        });
    }

    Child Start() { return test::RunProgram({"-s"}, Env()); }

    // lstat, so a symlink counts as present even when its target is gone.
    static bool Exists(const std::string& path) {
        struct stat st;
        return lstat(path.c_str(), &st) == 0;
    }
};

// The source dst/mysrc/ lies inside the destination dst. Its files are copied to dst's top level,
// and the sync deletion is skipped for the run, so mysrc/ stays. That one error line makes the
// exit status 1.
TEST_F(SyncProtection, ASourceInsideTheDestinationIsKeptAndTheRunExitsWithOne) {
    test::MakeDirs(dir / "dst/mysrc/sub");
    test::WriteFile(dir / "dst/mysrc/a.txt", "alpha");
    test::WriteFile(dir / "dst/mysrc/sub/b.txt", "beta");
    Prepare(dir / "日次.hxp", dir / "dst/mysrc/", dir / "dst");

    Child child = Start();
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    EXPECT_TRUE(child.exitedWith(1));

    EXPECT_EQ(test::ListTreeText(dir / "dst"),
              "a.txt\nmysrc/\nmysrc/a.txt\nmysrc/sub/\nmysrc/sub/b.txt\nsub/\nsub/b.txt\n");
    const std::string header = "【日次】 ---- 処理開始 ---- T\r\n";
    const std::string end = "【日次】 ---- 処理終了 ---- T　エラー数 1\r\n";
    EXPECT_EQ(Masked(test::ReadFile(logs + "HX20Err.log")),
              header + "同期削除を行いません（バックアップ元がバックアップ先の中にあります）  " +
                  dir / "dst/mysrc/ T\r\n" + end);
}

// Two sources. The second one, usb, goes missing between runs, as an unplugged disk would.
TEST_F(SyncProtection, AnUnpluggedSecondSourceKeepsItsRowAndItsCopiesRunAfterRun) {
    test::MakeDirs(dir / "usb/photos");
    test::WriteFile(dir / "usb/photos/p1.jpg", "photo");
    const std::string pattern = dir / "日次.hxp";
    Prepare(pattern, {dir / "src/", dir / "usb/"}, dir / "dst");
    const std::string copies = "a.txt\nphotos/\nphotos/p1.jpg\nsub/\nsub/b.txt\n日本語.txt\n";
    Child first = Start();
    ASSERT_TRUE(first.exited) << "the program did not end by itself";
    EXPECT_TRUE(first.exitedWith(0));
    ASSERT_EQ(test::ListTreeText(dir / "dst"), copies);

    // The disk is unplugged; a file of the other source is deleted meanwhile.
    std::filesystem::rename(dir / "usb", dir / "usb-away");
    // a.txt is now gone from src/. It must still stay in dst while usb is missing, because no sync
    // deletion is done in those runs.
    std::filesystem::remove(dir / "src/a.txt");
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run);
        // The error log is removed before each run, so the comparison sees only this run's lines.
        std::filesystem::remove(logs + "HX20Err.log");
        Child child = Start();
        ASSERT_TRUE(child.exited) << "the program did not end by itself";
        EXPECT_TRUE(child.exitedWith(1));
        EXPECT_EQ(test::ListTreeText(dir / "dst"), copies);
        EXPECT_EQ(Masked(test::ReadFile(logs + "HX20Err.log")),
                  "【日次】 ---- 処理開始 ---- T\r\n"
                  "同期削除を行いません（バックアップ元が見つかりません）  " +
                      dir / "usb/ T\r\n" +
                      "バックアップ元が見つからないため、スキップしました（同期削除が有効なため、"
                      "パターンに残しました）  " +
                      dir / "usb/\r\n" + "【日次】 ---- 処理終了 ---- T　エラー数 2\r\n");
        // The usb/ row stays in the pattern file, so the later run can sync it again.
        EXPECT_NE(test::ReadFile(pattern).find(dir / "usb/\r\n"), std::string::npos);
    }

    // Plugged in again: the sync goes on, and what src/ lost goes from the backup.
    std::filesystem::rename(dir / "usb-away", dir / "usb");
    // Once usb is back, the sync deletes dst/a.txt, which src/ no longer has, and the run ends
    // with 0.
    Child last = Start();
    ASSERT_TRUE(last.exited) << "the program did not end by itself";
    EXPECT_TRUE(last.exitedWith(0));
    EXPECT_EQ(test::ListTreeText(dir / "dst"),
              "photos/\nphotos/p1.jpg\nsub/\nsub/b.txt\n日本語.txt\n");
}

TEST_F(SyncProtection, AHomeDestinationKeepsTheProgramsFilesRunAfterRun) {
    // Settings, data, logs and the pattern all in the home folder that is synced.
    logs = home + "/ログ/";
    const std::string pattern = home + "/日次.hxp";
    Prepare(pattern, dir / "src/", home);

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Child child = Start();
        ASSERT_TRUE(child.exited) << "the program did not end by itself";
        EXPECT_TRUE(child.exitedWith(0));
    }

    // src/ holds none of these files, yet each must survive both syncs of home.
    for (const std::string& own : {config + "/hx2000/user.reg", data + "hx2000.pat",
                                   data + "Default.hxp", pattern, logs + "HX20Err.log"}) {
        EXPECT_TRUE(Exists(own)) << own;
    }
    EXPECT_EQ(test::ReadFile(home + "/sub/b.txt"), "beta");
    // Both runs' records are in the log.
    const std::string log = Masked(test::ReadFile(logs + "HX2000.log"));
    const std::string end = "【日次】 ---- 処理終了 ---- T　エラー数 0\r\n";
    // The end line is found twice, so the second run added to the log the first run left.
    const std::size_t first = log.find(end);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(log.find(end, first + end.size()), std::string::npos);
}

}  // namespace
}  // namespace hx
