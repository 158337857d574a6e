/*
 * Tests the single-path stat helpers on one fixture: a file, a folder, links to each, a dangling
 * link, a FIFO and a hard link. StatPath follows a link to a file but reports a link to a folder
 * as Other. StatEntry describes the entry itself. StatFolder follows links and requires a folder.
 * SymlinkTarget returns the text stored in the link.
 */
#include "platform/FileInfo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tests/support/TempDir.h"

namespace hx::platform {
namespace {

using test::MakeDirs;
using test::TempDir;
using test::WriteFile;

class FileInfoTest : public ::testing::Test {
protected:
    // Builds the fixture anew for each test; the hard link shares file.txt's inode.
    void SetUp() override {
        WriteFile(dir / "file.txt", "12345");
        MakeDirs(dir / "folder");
        ASSERT_EQ(symlink("file.txt", (dir / "to-file").c_str()), 0);
        ASSERT_EQ(symlink("folder", (dir / "to-folder").c_str()), 0);
        ASSERT_EQ(symlink("missing", (dir / "dangling").c_str()), 0);
        ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
        ASSERT_EQ(link((dir / "file.txt").c_str(), (dir / "hardlink").c_str()), 0);
    }
    TempDir dir;
};

TEST_F(FileInfoTest, KindsOfEntries) {
    struct Case {
        std::string name;
        FileKind kind;
        bool isSymlink;
    };
    // A link to a folder is Other even when named with a trailing slash, and a FIFO is Other
    // without being a link.
    const Case cases[] = {
        {"file.txt", FileKind::Regular, false},  {"folder", FileKind::Directory, false},
        {"folder/", FileKind::Directory, false}, {"to-file", FileKind::Regular, true},
        {"to-folder", FileKind::Other, true},    {"to-folder/", FileKind::Other, true},
        {"dangling", FileKind::Other, true},     {"fifo", FileKind::Other, false},
    };
    for (const auto& c : cases) {
        auto info = StatPath(dir / c.name);
        ASSERT_TRUE(info.ok()) << c.name;
        EXPECT_EQ(info->kind, c.kind) << c.name;
        EXPECT_EQ(info->isSymlink, c.isSymlink) << c.name;
    }
}

TEST_F(FileInfoTest, StatEntryNeverFollowsALink) {
    struct Case {
        std::string name;
        FileKind kind;
        bool isSymlink;
    };
    // Unlike StatPath, a link to a file gives Other here, because the link itself is described.
    const Case cases[] = {
        {"file.txt", FileKind::Regular, false}, {"folder", FileKind::Directory, false},
        {"to-file", FileKind::Other, true},     {"to-folder", FileKind::Other, true},
        {"dangling", FileKind::Other, true},    {"fifo", FileKind::Other, false},
    };
    for (const auto& c : cases) {
        auto info = StatEntry(dir / c.name);
        ASSERT_TRUE(info.ok()) << c.name;
        EXPECT_EQ(info->kind, c.kind) << c.name;
        EXPECT_EQ(info->isSymlink, c.isSymlink) << c.name;
    }
    EXPECT_EQ(StatEntry(dir / "nothing").error(), ENOENT);
}

TEST_F(FileInfoTest, SymlinkToAFileReportsTheFile) {
    struct stat target;
    ASSERT_EQ(stat((dir / "file.txt").c_str(), &target), 0);
    // The chmod comes after the stat, so the mode must show 0640 through the link while the other
    // fields match the stat taken before.
    ASSERT_EQ(chmod((dir / "file.txt").c_str(), 0640), 0);
    auto info = StatPath(dir / "to-file");
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info->size, 5u);
    EXPECT_EQ(info->inode, target.st_ino);
    EXPECT_EQ(info->device, target.st_dev);
    EXPECT_EQ(info->mode, 0640u);
    EXPECT_EQ(info->mtime.tv_sec, target.st_mtim.tv_sec);
    EXPECT_EQ(info->mtime.tv_nsec, target.st_mtim.tv_nsec);
}

TEST_F(FileInfoTest, MissingPathIsENOENT) {
    auto info = StatPath(dir / "nothing");
    ASSERT_FALSE(info.ok());
    EXPECT_EQ(info.error(), ENOENT);
}

TEST_F(FileInfoTest, ExistenceTests) {
    struct Case {
        std::string name;
        bool file;
        bool folder;
    };
    // A link counts only when it leads to a regular file. Folder links, dangling links and FIFOs
    // are neither a file nor a folder here.
    const Case cases[] = {
        {"file.txt", true, false},  {"to-file", true, false},    {"folder", false, true},
        {"folder/", false, true},   {"to-folder", false, false}, {"to-folder/", false, false},
        {"dangling", false, false}, {"fifo", false, false},      {"nothing", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsExistingFile(dir / c.name), c.file) << c.name;
        EXPECT_EQ(IsExistingFolder(dir / c.name), c.folder) << c.name;
    }
}

TEST_F(FileInfoTest, SameFile) {
    EXPECT_TRUE(IsSameFile(dir / "file.txt", dir / "file.txt"));
    EXPECT_TRUE(IsSameFile(dir / "file.txt", dir / "hardlink"));
    EXPECT_TRUE(IsSameFile(dir / "file.txt", dir / "to-file"));
    // Compares what the paths lead to, so a hard link, a symlink, and a form with "." and a
    // trailing slash all match. A missing path matches nothing, not even itself.
    EXPECT_TRUE(IsSameFile(dir / "folder", dir.path() + "/./folder/"));
    EXPECT_FALSE(IsSameFile(dir / "file.txt", dir / "folder"));
    EXPECT_FALSE(IsSameFile(dir / "nothing", dir / "nothing"));
    EXPECT_FALSE(IsSameFile(dir / "file.txt", dir / "nothing"));
}

TEST_F(FileInfoTest, FolderFactsFollowLinks) {
    struct stat folder;
    ASSERT_EQ(stat((dir / "folder").c_str(), &folder), 0);
    struct Case {
        std::string name;
        int error;  // 0: the folder's facts
    };
    // Folder links are followed here and give the real folder's device and inode. Anything that is
    // not a folder gives ENOTDIR, and a missing target gives ENOENT.
    const Case cases[] = {
        {"folder", 0},     {"folder/", 0},        {"to-folder", 0},
        {"to-folder/", 0}, {"file.txt", ENOTDIR}, {"to-file", ENOTDIR},
        {"fifo", ENOTDIR}, {"dangling", ENOENT},  {"nothing", ENOENT},
    };
    for (const auto& c : cases) {
        auto info = StatFolder(dir / c.name);
        // error() is compared for successes as well, where it is expected to be 0.
        EXPECT_EQ(info.error(), c.error) << c.name;
        if (!info) continue;
        EXPECT_EQ(info->kind, FileKind::Directory) << c.name;
        EXPECT_EQ(info->device, folder.st_dev) << c.name;
        EXPECT_EQ(info->inode, folder.st_ino) << c.name;
    }
}

TEST_F(FileInfoTest, SymlinkTargetIsWhatTheLinkHolds) {
    // A 501-byte target checks that a long link text comes back whole.
    const std::string longTarget = std::string(300, 'x') + "/" + std::string(200, 'y');
    ASSERT_EQ(symlink(longTarget.c_str(), (dir / "long").c_str()), 0);
    struct Case {
        std::string name;
        std::string target;  // "" when there is none
        int error;
    };
    // "to-folder/" still gives the link's own text, and the trailing slash does not lead through
    // to the folder. A regular file gives EINVAL, as readlink does.
    const Case cases[] = {
        {"to-folder", "folder", 0}, {"to-folder/", "folder", 0}, {"dangling", "missing", 0},
        {"long", longTarget, 0},    {"file.txt", "", EINVAL},    {"nothing", "", ENOENT},
    };
    for (const auto& c : cases) {
        auto target = SymlinkTarget(dir / c.name);
        EXPECT_EQ(target.error(), c.error) << c.name;
        if (target) {
            EXPECT_EQ(*target, c.target) << c.name;
        }
    }
}

}  // namespace
}  // namespace hx::platform
