/*
 * Checks that ErrorText gives the system message for an errno in the current LC_MESSAGES locale.
 */
#include "platform/ErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <string>

namespace hx::platform {

TEST(ErrorText, GivesTheSystemMessageForACodeInTheProcessLocale) {
    // Copied at once, because the next setlocale call may overwrite the string it returns.
    const std::string saved = std::setlocale(LC_MESSAGES, nullptr);
    std::setlocale(LC_MESSAGES, "C");
    EXPECT_EQ(ErrorText(EACCES), "Permission denied");
    EXPECT_EQ(ErrorText(ENOSPC), "No space left on device");
    if (std::setlocale(LC_MESSAGES, "ja_JP.UTF-8")) {
        // Japanese where the system has the translation, never empty.
        EXPECT_FALSE(ErrorText(EACCES).empty());
    }
    std::setlocale(LC_MESSAGES, saved.c_str());
}

}  // namespace hx::platform
