// `hx2000 -s` in move mode with its move folder on a small disk that has no inode left: the
// orphans stay where they are, each with an error line, and the run ends with 1.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Paths.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace hx {
namespace {

using test::Child;
using test::Masked;

struct MoveFolderFull : test::ProgramSandbox {
    std::string disk = dir / "disk";
    std::string moveFolder = disk + "/moved";
    bool mounted = false;

    void TearDown() override {
        // Always, also after a failed expectation: the tests run side by side.
        if (mounted && Tool({"/usr/bin/umount", disk}) != 0)
            (void)Tool({"/usr/bin/umount", "-l", disk});
    }

    // The exit status of a system tool, -1 when it could not be run.
    int Tool(const std::vector<std::string>& argv) {
        const Child child = test::WaitFor(
            test::Spawn(argv, {"PATH=/usr/sbin:/usr/bin:/sbin:/bin", "LANG=C"}, dir / "tool.err"));
        return child.exited && WIFEXITED(child.status) ? WEXITSTATUS(child.status) : -1;
    }

    // A 1 MiB ext4 disk of 64 inodes mounted at `disk`, with the move folder on it. Empty when
    // it is there, or why not.
    std::string MountTinyDisk() {
        if (geteuid() != 0) return "mounting needs root";
        const std::string image = dir / "disk.img";
        test::WriteFile(image, "");
        std::filesystem::resize_file(image, 1 << 20);
        if (Tool({"/usr/sbin/mkfs.ext4", "-q", "-F", "-N", "64", image}) != 0)
            return "mkfs.ext4 is missing or failed";
        test::MakeDirs(disk);
        if (Tool({"/usr/bin/mount", "-o", "loop", image, disk}) != 0)
            return "a loop device cannot be mounted here";
        mounted = true;
        test::MakeDirs(moveFolder);
        return "";
    }

    // Takes every inode left on the disk.
    void FillInodes() {
        test::MakeDirs(disk + "/filler");
        for (int i = 0; i < 1000; ++i) {
            const std::string name = disk + "/filler/f" + std::to_string(i);
            const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY, 0600);
            if (fd < 0) return;
            ::close(fd);
        }
        FAIL() << "the disk did not run out of inodes";
    }

    // Sync in move mode from src/ into dst/, logging on.
    void Prepare(const std::string& pattern) {
        WriteSettings(pattern, "\"logflg\"=\"1\"\r\n");
        SavePattern(pattern, {dir / "src/"}, dir / "dst", [&](common::Pattern& p) {
            p.options.sync = true;
            p.options.askBeforeDelete = false;
            p.options.moveOrphans = true;
            p.options.moveFolder = moveFolder;
        });
    }

    std::string Target(const std::string& relative) {
        return moveFolder + "/" + platform::StripRoot(dir / ("dst/" + relative));
    }
};

TEST_F(MoveFolderFull, OrphansThatFindNoInodeStayWithALineEachAndMoveOnceThereIsRoom) {
    struct Case {
        const char* what;
        bool foldersMadeBefore;  // only the files need an inode
    };
    const Case cases[] = {{"no inode for a folder", false}, {"no inode for a file", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (mounted) {
            ASSERT_EQ(Tool({"/usr/bin/umount", disk}), 0);
            mounted = false;
        }
        const std::string why = MountTinyDisk();
        if (!why.empty()) GTEST_SKIP() << why;
        if (c.foldersMadeBefore) test::MakeDirs(Target("sub"));
        FillInodes();
        std::filesystem::remove_all(dir / "dst");
        test::MakeDirs(dir / "dst/sub");
        test::WriteFile(dir / "dst/o1.txt", "1");
        test::WriteFile(dir / "dst/sub/o2.txt", "2");
        std::filesystem::remove(logs + "HX20Err.log");
        Prepare(dir / "日次.hxp");

        Child child = test::RunProgram({"-s"}, Env());
        ASSERT_TRUE(child.exited) << "the program did not end by itself";
        EXPECT_TRUE(child.exitedWith(1));

        EXPECT_EQ(test::ReadFile(dir / "dst/o1.txt"), "1");
        EXPECT_EQ(test::ReadFile(dir / "dst/sub/o2.txt"), "2");
        const auto line = [&](const std::string& relative) {
            return "Error:28 ファイル移動  " + dir / ("dst/" + relative) + " --> " +
                   Target(relative) + " --- No space left on device T\r\n";
        };
        EXPECT_EQ(Masked(test::ReadFile(logs + "HX20Err.log")),
                  "【日次】 ---- 処理開始 ---- T\r\n" + line("o1.txt") + line("sub/o2.txt") +
                      "【日次】 ---- 処理終了 ---- T　エラー数 2\r\n");

        // With room again, the next run moves them.
        std::filesystem::remove_all(disk + "/filler");
        child = test::RunProgram({"-s"}, Env());
        ASSERT_TRUE(child.exited) << "the program did not end by itself";
        EXPECT_TRUE(child.exitedWith(0));
        EXPECT_EQ(test::ListTreeText(dir / "dst"), "a.txt\nsub/\nsub/b.txt\n日本語.txt\n");
        EXPECT_EQ(test::ReadFile(Target("o1.txt")), "1");
        EXPECT_EQ(test::ReadFile(Target("sub/o2.txt")), "2");
    }
}

}  // namespace
}  // namespace hx
