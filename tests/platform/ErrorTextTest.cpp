#include "platform/ErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace hx::platform {

TEST(ErrorText, GivesTheSystemMessageForACode) {
    EXPECT_EQ(ErrorText(EACCES), "Permission denied");
    EXPECT_FALSE(ErrorText(ENOSPC).empty());
}

}  // namespace hx::platform
