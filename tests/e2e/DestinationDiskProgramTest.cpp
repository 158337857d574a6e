// `hx2000 -s` onto real disks: an exFAT disk through FUSE, which keeps times only when both are
// given and does not tell letter case apart, and an ext4 disk unmounted during the run.
#include <sys/stat.h>

#include <ctime>

#include "tests/e2e/ProgramRun.h"
#include "tests/support/ScratchDisk.h"
#include "tests/support/TempDir.h"

namespace hx {
namespace {

using test::Child;
using test::Masked;
using test::ScratchDisk;

struct DestinationDiskProgram : test::ProgramSandbox {
    // The flat layout, logging on.
    void Prepare(const std::string& dest) {
        ProgramSandbox::WriteSettings(dir / "日次.hxp", "\"logflg\"=\"1\"\r\n");
        SavePattern(dir / "日次.hxp", {dir / "src/"}, dest);
    }

    static std::int64_t Mtime(const std::string& path) {
        struct stat st {};
        return stat(path.c_str(), &st) == 0 ? st.st_mtim.tv_sec : -1;
    }
};

// Of names alike but for letter case the first in byte order is backed up, and the other is
// refused with a line in every run: also when it alone changed since, where the disk would
// take the kept name's copy for its own.
TEST_F(DestinationDiskProgram, OnExfatACopyKeepsItsTimeAndNoNameIsWrittenOver) {
    ScratchDisk disk(ScratchDisk::Kind::Exfat);
    if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
    const std::string bk = disk.root() + "/bk/";
    const std::int64_t tenDaysAgo = std::time(nullptr) - 10 * 86400;
    test::WriteFile(dir / "src/Readme.txt", "first");
    test::WriteFile(dir / "src/README.txt", "second");
    test::MakeDirs(dir / "src/Dir");
    test::MakeDirs(dir / "src/DIR");
    test::WriteFile(dir / "src/Dir/a.txt", "Dir");
    test::WriteFile(dir / "src/DIR/a.txt", "DIR");
    for (const char* name : {"Readme.txt", "README.txt", "Dir/a.txt", "DIR/a.txt"})
        test::SetMtime(dir / ("src/" + std::string(name)), tenDaysAgo);
    test::SetMtime(dir / "src/a.txt", tenDaysAgo);
    Prepare(disk.root() + "/bk");
    // Beside the sandbox's own files, under the names kept.
    const std::string tree = "DIR/\nDIR/a.txt\nREADME.txt\na.txt\nsub/\nsub/b.txt\n日本語.txt\n";
    const auto refusals = [&](const std::string& source) {
        const std::string errors = Masked(test::ReadFile(logs + "HX20Err.log"));
        const std::string line =
            "バックアップしません（バックアップ先は大文字と小文字を区別しないため、"
            "別の名前のコピーと重なります）  " +
            dir / "src/" + source + " T\r\n";
        int count = 0;
        for (auto at = errors.find(line); at != std::string::npos; at = errors.find(line, at + 1))
            ++count;
        return count;
    };

    Child first = test::RunProgram({"-s"}, Env());
    ASSERT_TRUE(first.exited);
    EXPECT_TRUE(first.exitedWith(1));
    EXPECT_EQ(Mtime(bk + "a.txt"), tenDaysAgo);
    EXPECT_EQ(test::ListTreeText(bk), tree);
    EXPECT_EQ(test::ReadFile(bk + "README.txt"), "second");
    EXPECT_EQ(refusals("Readme.txt"), 1);
    EXPECT_EQ(refusals("Dir/"), 1);

    // A version dated after the first copy's source and before the copying time; the names
    // not kept changed too.
    test::WriteFile(dir / "src/a.txt", "changed");
    test::SetMtime(dir / "src/a.txt", tenDaysAgo + 5 * 86400);
    test::WriteFile(dir / "src/Readme.txt", "first, changed");
    test::WriteFile(dir / "src/Dir/a.txt", "Dir, changed");
    Child second = test::RunProgram({"-s"}, Env());
    ASSERT_TRUE(second.exited);
    EXPECT_TRUE(second.exitedWith(1));
    EXPECT_EQ(test::ReadFile(bk + "a.txt"), "changed");
    EXPECT_EQ(test::ListTreeText(bk), tree);
    EXPECT_EQ(test::ReadFile(bk + "README.txt"), "second");
    EXPECT_EQ(test::ReadFile(bk + "DIR/a.txt"), "DIR");
    EXPECT_EQ(refusals("Readme.txt"), 2);
    EXPECT_EQ(refusals("Dir/"), 2);
}

TEST_F(DestinationDiskProgram, ADiskUnmountedDuringTheRunIsNotWrittenBeneath) {
    ScratchDisk disk(ScratchDisk::Kind::Ext4, 256);
    if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
    for (int i = 0; i < 100; ++i) {
        const std::string folder = dir / ("src/f" + std::to_string(100 + i) + "/");
        test::MakeDirs(folder);
        for (int j = 0; j < 200; ++j)
            test::WriteFile(folder + std::to_string(j), "data");
    }
    Prepare(disk.root() + "/bk");

    bool detached = false;
    Child child = test::RunProgram({"-s"}, Env(), [&](pid_t) {
        struct stat st;
        if (!detached && stat((disk.root() + "/bk/f110").c_str(), &st) == 0)
            detached = disk.DetachLazily();
    });
    ASSERT_TRUE(child.exited);
    ASSERT_TRUE(detached) << "the run ended before the disk could be taken away";
    EXPECT_TRUE(child.exitedWith(1));
    EXPECT_EQ(test::ListTreeText(disk.root()), "");
    const std::string errors = Masked(test::ReadFile(logs + "HX20Err.log"));
    EXPECT_NE(errors.find("バックアップを中止しました（バックアップ先がなくなりました）  " +
                          disk.root() + "/bk T\r\n"),
              std::string::npos);
    EXPECT_EQ(errors.find("Error:"), std::string::npos);
}

}  // namespace
}  // namespace hx
