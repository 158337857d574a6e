#include "platform/DisplayText.h"

#include <gtest/gtest.h>

#include "platform/Utf8.h"

namespace hx::platform {
namespace {

using namespace std::string_literals;

// Peer text as servers and clients send it; file names are covered with DisplayPath.
TEST(DisplayTextTest, PeerTextKeepsUtf8AndShowsEverythingElse) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"250 \xff\xfe\x80\x1b[2J\x00ok"s, "250 \\xff\\xfe\\x80\\x1b[2J\\x00ok"},
        {"550 宛先が見つかりません", "550 宛先が見つかりません"},
        {"\x1b]0;title\x07 \xc2\x9b"
         "31m",
         "\\x1b]0;title\\x07 \\xc2\\x9b31m"},
        {"already \\x1b shown", "already \\x1b shown"},
    };
    for (const auto& c : cases) {
        const std::string shown = DisplayText(c.text);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(DisplayText(shown), shown);  // shown once is shown for good
        EXPECT_TRUE(IsValidUtf8(shown));
    }
}

}  // namespace
}  // namespace hx::platform
