/*
 * Checks that a path with a NUL byte inside it is refused with EINVAL, or reported as absent, by
 * each listing, stat, open and replacement call used here, and that none of them creates anything.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/DirectoryWalk.h"
#include "platform/FileInfo.h"
#include "platform/FileSystem.h"
#include "platform/OpenFolder.h"
#include "platform/Paths.h"
#include "tests/support/TempDir.h"

namespace hx::platform {
namespace {

// The system would see "<dir>/" and take it for the whole path; every call refuses instead.
TEST(UnpassablePath, APathWithANulByteIsRefusedByEveryCall) {
    test::TempDir dir;
    test::MakeDirs(dir / "sub");
    test::WriteFile(dir / "file", "x");
    const std::string cut = dir.path() + "/";
    // The length 5 keeps the NUL in the string; built from the literal alone, the string would end
    // there.
    const std::string folder = cut + std::string("\0sub/", 5);
    const std::string file = cut + std::string("\0file", 5);
    // The part before the NUL is a valid path on its own.
    EXPECT_TRUE(IsPassablePath(cut));
    EXPECT_FALSE(IsPassablePath(folder));

    EXPECT_EQ(ListDirectory(folder).error(), EINVAL);
    EXPECT_EQ(ListDirectoryKinds(folder).error(), EINVAL);
    EXPECT_EQ(IsEmptyFolder(folder).error(), EINVAL);
    EXPECT_EQ(StatPath(folder).error(), EINVAL);
    EXPECT_FALSE(IsExistingFolder(folder));
    EXPECT_FALSE(IsExistingFile(file));
    EXPECT_EQ(OpenFolder(folder).Stat("file").error(), EINVAL);
    EXPECT_EQ(OpenFolder(cut).Stat(std::string("file\0", 5)).error(), EINVAL);
    EXPECT_EQ(RealFileSystem().OpenRead(file).error(), EINVAL);
    EXPECT_EQ(RealFileSystem().CreateReplacement(file).error(), EINVAL);
    // The tree still holds only what the test made.
    EXPECT_EQ(test::ListTreeText(dir.path()), "file\nsub/\n");
}

}  // namespace
}  // namespace hx::platform
