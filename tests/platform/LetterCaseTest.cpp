#include "platform/LetterCase.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/support/ScratchDisk.h"
#include "tests/support/TempDir.h"

namespace hx::platform {
namespace {

// The probe tells the two kinds of disk apart and leaves nothing of itself behind.
TEST(LetterCase, AFolderSaysWhetherItTellsLetterCaseApart) {
    test::TempDir dir;
    auto here = IgnoresLetterCase(dir.path());
    ASSERT_TRUE(here.ok());
    EXPECT_FALSE(*here);
    EXPECT_EQ(test::ListTreeText(dir.path()), "");
    EXPECT_EQ(IgnoresLetterCase(dir / "missing").error(), ENOENT);

    test::ScratchDisk exfat(test::ScratchDisk::Kind::Exfat);
    if (!exfat.unavailable().empty()) GTEST_SKIP() << exfat.unavailable();
    auto there = IgnoresLetterCase(exfat.root());
    ASSERT_TRUE(there.ok());
    EXPECT_TRUE(*there);
    EXPECT_EQ(test::ListTreeText(exfat.root()), "");
}

}  // namespace
}  // namespace hx::platform
