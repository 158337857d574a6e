#include "platform/linux/PeriodicWriteBack.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/FileSystem.h"
#include "tests/support/TempDir.h"

namespace hx::platform {
namespace {

using namespace std::chrono_literals;

TEST(PeriodicWriteBack, StartsOnAnOpenableFolderOnly) {
    test::TempDir dir;
    EXPECT_NE(RealFileSystem().StartWriteBack(dir / ""), nullptr);
    EXPECT_EQ(RealFileSystem().StartWriteBack(dir / "missing/"), nullptr);
}

TEST(PeriodicWriteBack, EndsWithoutWaitingForItsNextTurn) {
    // A run must not wait out the period when it ends: a wait of an hour would hang here.
    test::TempDir dir;
    auto writeBack = linux_impl::PeriodicWriteBack::Start(dir / "", 1h);
    ASSERT_NE(writeBack, nullptr);
    writeBack.reset();
}

}  // namespace
}  // namespace hx::platform
