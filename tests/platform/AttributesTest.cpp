#include "platform/Attributes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/FileTimes.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

namespace hx::platform {
namespace {

using test::MakeDirs;
using test::SetMtime;
using test::TempDir;
using test::WriteFile;

constexpr std::uint32_t R = kAttrReadOnly, H = kAttrHidden, S = kAttrSystem, D = kAttrDirectory,
                        A = kAttrArchive;

mode_t ModeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::optional<std::string> Xattr(const std::string& path, const char* name) {
    char buffer[128];
    const ssize_t n = getxattr(path.c_str(), name, buffer, sizeof buffer);
    if (n < 0) return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(n));
}

class AttributesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!UserAttributesSupported(dir.path())) {
            GTEST_SKIP() << "the temporary folder's file system keeps no user xattrs";
        }
        WriteFile(File(), "content");
        ASSERT_EQ(chmod(File().c_str(), 0664), 0);
    }
    std::string File() const { return dir / "file.txt"; }
    TempDir dir;
};

TEST_F(AttributesTest, PlainFilesAndFolders) {
    MakeDirs(dir / "folder");
    EXPECT_EQ(GetAttributes(File()), A);
    EXPECT_EQ(GetAttributes(dir / "folder"), D | A);
    EXPECT_EQ(GetAttributes(dir / "folder/"), D | A);
    EXPECT_EQ(GetAttributes(dir / "missing"), kAttrInvalid);
}

TEST_F(AttributesTest, ReadOnlyIsTheOwnerWriteBit) {
    struct Case {
        mode_t before;
        std::uint32_t word;
        mode_t after;
    };
    const Case cases[] = {
        {0664, R | A, 0444},                   // setting read-only clears every write bit
        {0666, R, 0444},     {0444, A, 0644},  // clearing it gives back the owner write bit only
        {0400, 0, 0600},     {0644, A, 0644},  // nothing to do
        {0444, R | A, 0444},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(chmod(File().c_str(), c.before), 0);
        EXPECT_TRUE(SetAttributes(File(), c.word).ok());
        EXPECT_EQ(ModeOf(File()), c.after) << std::oct << c.before << " " << c.word;
        EXPECT_EQ(GetAttributes(File()) & R, c.word & R);
    }
}

TEST_F(AttributesTest, FoldersReportReadOnlyButNeverGetIt) {
    const std::string folder = dir / "folder";
    MakeDirs(folder);
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    EXPECT_TRUE(SetAttributes(folder, D | R | A).ok());
    EXPECT_EQ(ModeOf(folder), 0755u);
    EXPECT_EQ(GetAttributes(folder), D | A);

    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    EXPECT_EQ(GetAttributes(folder), D | R | A);
    EXPECT_TRUE(SetAttributes(folder, D | A).ok());
    EXPECT_EQ(ModeOf(folder), 0755u);
}

TEST_F(AttributesTest, HiddenByDotNameOrByStoredFlag) {
    const std::string dotFile = dir / ".profile";
    WriteFile(dotFile, "x");
    EXPECT_EQ(GetAttributes(dotFile), H | A);
    // The name says it already: nothing is stored, and it cannot be taken away.
    EXPECT_TRUE(SetAttributes(dotFile, H | A).ok());
    EXPECT_FALSE(Xattr(dotFile, "user.hx2000.attrib"));
    EXPECT_TRUE(SetAttributes(dotFile, A).ok());
    EXPECT_EQ(GetAttributes(dotFile), H | A);

    EXPECT_TRUE(SetAttributes(File(), H | A).ok());
    EXPECT_EQ(Xattr(File(), "user.hx2000.attrib"), "H");
    EXPECT_EQ(GetAttributes(File()), H | A);
    EXPECT_TRUE(SetAttributes(File(), A).ok());
    EXPECT_FALSE(Xattr(File(), "user.hx2000.attrib"));
    EXPECT_EQ(GetAttributes(File()), A);

    // "." and ".." are no hidden names.
    EXPECT_EQ(GetAttributes(dir.path() + "/.") & H, 0u);
}

TEST_F(AttributesTest, SystemIsAStoredFlag) {
    struct Case {
        std::uint32_t word;
        std::optional<std::string> stored;
    };
    const Case cases[] = {
        {S | A, "S"}, {H | S | A, "HS"}, {H | A, "H"}, {A, std::nullopt}, {S | R | A, "S"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(SetAttributes(File(), c.word).ok());
        EXPECT_EQ(Xattr(File(), "user.hx2000.attrib"), c.stored) << c.word;
        EXPECT_EQ(GetAttributes(File()), c.word);
    }
}

TEST_F(AttributesTest, ArchiveClearedUntilTheFileChanges) {
    SetMtime(File(), 1700000000);
    EXPECT_TRUE(SetAttributes(File(), 0).ok());
    EXPECT_EQ(Xattr(File(), "user.hx2000.archived"), "1700000000.000000000 7");
    EXPECT_EQ(GetAttributes(File()), 0u);

    // Another size sets it again, even with the same mtime.
    WriteFile(File(), "content!");
    SetMtime(File(), 1700000000);
    EXPECT_EQ(GetAttributes(File()), A);

    // Another mtime with the same size too: so the mtime must be set before clearing archive.
    EXPECT_TRUE(SetAttributes(File(), 0).ok());
    EXPECT_EQ(GetAttributes(File()), 0u);
    EXPECT_TRUE(SetModificationTime(File(), {1700000002, 5}).ok());
    EXPECT_EQ(GetAttributes(File()), A);

    // Giving the bit back removes the stamp.
    EXPECT_TRUE(SetAttributes(File(), 0).ok());
    EXPECT_TRUE(SetAttributes(File(), A).ok());
    EXPECT_FALSE(Xattr(File(), "user.hx2000.archived"));
    EXPECT_EQ(GetAttributes(File()), A);
}

// The stamp of a backup is the state of the bytes it copied: a rewrite between the copy and
// the stamp must not be marked as backed up.
TEST_F(AttributesTest, ArchiveClearedAsOfAConfirmedStateHoldsOnlyWhileTheFileIsSo) {
    struct Case {
        const char* name;
        std::string content;  // written after the state was confirmed
        std::int64_t mtime;
        std::uint32_t word;  // the word read afterwards
    };
    const Case cases[] = {
        {"unchanged since", "content", 1700000000, 0},
        {"rewritten, same size, another time", "CONTENT", 1700000004, A},
        {"rewritten longer, same time", "content and more", 1700000000, A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(File(), "content");
        SetMtime(File(), 1700000000);
        const ArchiveStamp confirmed{{1700000000, 0}, 7};
        const int fd = open(File().c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        test::RewriteInPlace(File(), c.content, c.mtime);

        EXPECT_TRUE(SetAttributesFd(fd, File(), 0, confirmed).ok());
        close(fd);

        EXPECT_EQ(GetAttributes(File()), c.word);
        // The stored form is the one every stamp has.
        EXPECT_EQ(Xattr(File(), "user.hx2000.archived"), "1700000000.000000000 7");
    }
    // By path as well.
    test::RewriteInPlace(File(), "content!", 1700000010);
    EXPECT_TRUE(SetAttributes(File(), 0, ArchiveStamp{{1700000000, 0}, 7}).ok());
    EXPECT_EQ(GetAttributes(File()), A);
}

TEST_F(AttributesTest, ReadOnlyWithoutArchive) {
    EXPECT_TRUE(SetAttributes(File(), R).ok());
    EXPECT_EQ(GetAttributes(File()), R);
    EXPECT_EQ(ModeOf(File()), 0444u);
    // A change of other bits on a file that stays read-only.
    EXPECT_TRUE(SetAttributes(File(), R | S).ok());
    EXPECT_EQ(GetAttributes(File()), R | S);
    EXPECT_EQ(ModeOf(File()), 0444u);
}

TEST_F(AttributesTest, GiveArchiveOnly) {
    EXPECT_TRUE(SetAttributes(File(), R | H | S).ok());
    ASSERT_EQ(GetAttributes(File()), R | H | S);
    EXPECT_TRUE(GiveArchiveOnly(File()).ok());
    EXPECT_EQ(GetAttributes(File()), A);
    EXPECT_EQ(ModeOf(File()) & S_IWUSR, static_cast<mode_t>(S_IWUSR));
    EXPECT_FALSE(Xattr(File(), "user.hx2000.attrib"));
    EXPECT_FALSE(Xattr(File(), "user.hx2000.archived"));

    // Nothing to do is no error; a dot name stays hidden.
    EXPECT_TRUE(GiveArchiveOnly(File()).ok());
    WriteFile(dir / ".x", "");
    EXPECT_TRUE(GiveArchiveOnly(dir / ".x").ok());
    EXPECT_EQ(GetAttributes(dir / ".x"), H | A);
    EXPECT_EQ(GiveArchiveOnly(dir / "missing").error(), ENOENT);
}

TEST_F(AttributesTest, OnAnOpenTemporaryFileBeforeItsRename) {
    const std::string temp = dir / ".hx2000-test.tmp";
    const int fd = open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "abc", 3), 3);
    EXPECT_TRUE(SetModificationTimeFd(fd, {1600000000, 0}).ok());
    // The final name decides the leading-dot rule, not the temporary one.
    EXPECT_TRUE(SetAttributesFd(fd, "final.txt", H | R).ok());
    close(fd);
    ASSERT_EQ(rename(temp.c_str(), (dir / "final.txt").c_str()), 0);
    EXPECT_EQ(GetAttributes(dir / "final.txt"), H | R);
    EXPECT_EQ(Xattr(dir / "final.txt", "user.hx2000.attrib"), "H");
    EXPECT_EQ(ModeOf(dir / "final.txt"), 0400u);
}

TEST_F(AttributesTest, OnAnEntryOfAnOpenFolderALinkIsLeftAsItIs) {
    MakeDirs(dir / "in");
    WriteFile(dir / "in/.entry", "");
    ASSERT_EQ(chmod((dir / "in/.entry").c_str(), 0640), 0);
    ASSERT_TRUE(SetAttributes(File(), R | S).ok());
    ASSERT_EQ(symlink(File().c_str(), (dir / "in/link").c_str()), 0);
    const int folder = open((dir / "in").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);

    EXPECT_TRUE(SetAttributesAt(folder, ".entry", R | S | A).ok());
    EXPECT_EQ(GetAttributes(dir / "in/.entry"), R | H | S | A);
    EXPECT_EQ(ModeOf(dir / "in/.entry"), 0440u);
    EXPECT_TRUE(GiveArchiveOnlyAt(folder, ".entry").ok());
    EXPECT_EQ(GetAttributes(dir / "in/.entry"), H | A);
    EXPECT_EQ(ModeOf(dir / "in/.entry"), 0640u);

    EXPECT_EQ(SetAttributesAt(folder, "link", A).error(), ELOOP);
    EXPECT_EQ(GiveArchiveOnlyAt(folder, "link").error(), ELOOP);
    EXPECT_EQ(GiveArchiveOnlyAt(folder, "missing").error(), ENOENT);
    EXPECT_EQ(GiveArchiveOnlyAt(folder, "../file.txt").error(), EINVAL);
    close(folder);
    EXPECT_EQ(GetAttributes(File()), R | S);
    EXPECT_EQ(ModeOf(File()), 0444u);
    EXPECT_EQ(Xattr(File(), "user.hx2000.attrib"), "S");
}

TEST_F(AttributesTest, InvalidWordIsRefused) {
    EXPECT_EQ(SetAttributes(File(), kAttrInvalid).error(), EINVAL);
    EXPECT_EQ(SetAttributes(dir / "missing", A).error(), ENOENT);
}

TEST_F(AttributesTest, SymlinkToAFileStandsForTheFile) {
    ASSERT_EQ(symlink("file.txt", (dir / "link").c_str()), 0);
    EXPECT_TRUE(SetAttributes(dir / "link", S | A).ok());
    EXPECT_EQ(GetAttributes(File()), S | A);
    EXPECT_EQ(GetAttributes(dir / "link"), S | A);
}

// Without root's powers a read-only file refuses user xattrs even to its owner: clearing its
// archive bit, or giving it the archive bit alone, must still work.
TEST_F(AttributesTest, ReadOnlyFilesOfAnOrdinaryUser) {
    const std::string file = dir / "own.txt";
    WriteFile(file, "data");
    test::GiveToUnprivileged(file, dir.path());
    const std::string failure = test::RunUnprivileged([&]() -> std::string {
        if (!SetAttributes(file, R | A).ok()) return "setting read-only failed";
        if (!SetAttributes(file, R | S).ok()) return "clearing archive of a read-only file failed";
        if (GetAttributes(file) != (R | S)) return "read-only + system expected";
        if (ModeOf(file) != 0444) return "the mode changed";
        if (!GiveArchiveOnly(file).ok()) return "giving archive alone failed";
        if (GetAttributes(file) != A) return "archive alone expected";
        return "";
    });
    EXPECT_EQ(failure, "");
}

TEST_F(AttributesTest, CompressionFlagFollowsTheFileSystem) {
    const Status on = SetCompressed(File(), true);
    if (on.ok()) {
        EXPECT_TRUE(IsCompressed(File()));
        EXPECT_EQ(GetAttributes(File()) & kAttrCompressed, kAttrCompressed);
        EXPECT_TRUE(SetCompressed(File(), false).ok());
    }
    // Either way the flag reads as what the file system holds, and failures are reported.
    EXPECT_FALSE(IsCompressed(File()));
    EXPECT_EQ(GetAttributes(File()) & kAttrCompressed, 0u);
    EXPECT_EQ(SetCompressed(dir / "missing", true).error(), ENOENT);
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(SetCompressed(dir / "fifo", true).ok());  // and does not block
    EXPECT_FALSE(IsCompressed(dir / "missing"));
}

TEST_F(AttributesTest, UserAttributesSupportedHere) {
    EXPECT_TRUE(UserAttributesSupported(File()));
}

}  // namespace
}  // namespace hx::platform
