/*
 * Checks that looking a name up inside an OpenFolder gives the same facts or the same error as a
 * stat of the joined path. It also checks that a folder opened beneath a root finds nothing once
 * its path passes through a symlink. Folder paths end with a separator, so a name is appended
 * directly.
 */
#include "platform/OpenFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "tests/support/TempDir.h"

namespace hx::platform {
namespace {

TEST(OpenFolder, LooksUpNamesAsTheWholePathWould) {
    test::TempDir dir;
    test::MakeDirs(dir / "f/sub");
    test::WriteFile(dir / "f/file", "12345");
    ASSERT_EQ(symlink("file", (dir / "f/to-file").c_str()), 0);
    ASSERT_EQ(symlink("sub", (dir / "f/to-sub").c_str()), 0);
    test::WriteFile(dir / "plain", "x");

    // A real folder, a missing one and a plain file given as a folder; for the last two every
    // lookup must fail with the same error the joined path gives.
    const OpenFolder folders[] = {OpenFolder(dir / "f/"), OpenFolder(dir / "missing/"),
                                  OpenFolder(dir / "plain/")};
    for (const OpenFolder& folder : folders) {
        // A file, a folder, a link to each and an absent name, so both followed links and plain
        // entries are compared.
        for (const char* name : {"file", "sub", "to-file", "to-sub", "none"}) {
            SCOPED_TRACE(folder.path() + name);
            const auto expected = StatPath(folder.path() + name);
            const auto got = folder.Stat(name);
            ASSERT_EQ(got.ok(), expected.ok());
            if (!got.ok()) {
                EXPECT_EQ(got.error(), expected.error());
                continue;
            }
            EXPECT_EQ(got->kind, expected->kind);
            EXPECT_EQ(got->size, expected->size);
            EXPECT_EQ(got->inode, expected->inode);
            EXPECT_EQ(got->isSymlink, expected->isSymlink);
        }
    }
    EXPECT_EQ(folders[1].Stat("file").error(), ENOENT);
}

// Reached from a root, a folder behind a symlink holds nothing, whatever the link leads to.
TEST(OpenFolder, BeneathARootAFolderBehindALinkHoldsNothing) {
    test::TempDir dir;
    test::MakeDirs(dir / "root/real");
    test::MakeDirs(dir / "elsewhere");
    test::WriteFile(dir / "root/real/file", "1");
    test::WriteFile(dir / "elsewhere/file", "1");
    ASSERT_EQ(symlink((dir / "elsewhere").c_str(), (dir / "root/link").c_str()), 0);
    const std::string root = dir / "root/";
    struct Case {
        std::string root, path;
        int error;  // of Stat("file"); 0: found
    };
    const Case cases[] = {
        {root, dir / "root/real/", 0},
        {root, dir / "root/", ENOENT},  // the root itself holds no such file
        {root, dir / "root/link/", ENOENT},
        {root, dir / "root/real/../link/", ENOENT},
        {"", dir / "root/link/", 0},                  // no root: as named
        {root, dir / "elsewhere/", 0},                // not below the root: as named
        {dir / "root/link/", dir / "root/link/", 0},  // a root the user reaches through a link
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root + " " + c.path);
        // The first argument is the root; an empty one means no root at all.
        const OpenFolder folder(c.root, c.path);
        const auto got = folder.Stat("file");
        // Success is mapped to 0 so one comparison covers both outcomes.
        EXPECT_EQ(got.ok() ? 0 : got.error(), c.error);
    }
}

}  // namespace
}  // namespace hx::platform
