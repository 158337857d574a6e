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

    const OpenFolder folders[] = {OpenFolder(dir / "f/"), OpenFolder(dir / "missing/"),
                                  OpenFolder(dir / "plain/")};
    for (const OpenFolder& folder : folders) {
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

}  // namespace
}  // namespace hx::platform
