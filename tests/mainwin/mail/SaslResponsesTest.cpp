/*
 * Tests the SASL answer builders. The CRAM-MD5 answer is checked against a known exchange, and
 * PLAIN against its NUL-separated layout. The Base64 decoder is checked on padding, on empty input
 * and on malformed input, where it returns no value rather than a string.
 */
#include "mainwin/mail/SaslResponses.h"

#include <gtest/gtest.h>

namespace hx::mainwin::mail {
namespace {

// The example exchange of RFC 2195.
TEST(SaslResponses, CramMd5AnswersThePublishedExample) {
    const auto answer = CramMd5Response("tim", "tanstaaftanstaaf",
                                        Base64("<1896.697170952@postoffice.reston.mci.net>"));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(FromBase64(*answer), "tim b913a602c7eda7a495b4e6e7334d3890");
    EXPECT_EQ(*answer, "dGltIGI5MTNhNjAyYzdlZGE3YTQ5NWI0ZTZlNzMzNGQzODkw");
}

TEST(SaslResponses, PlainAndBase64) {
    EXPECT_EQ(FromBase64(PlainResponse("taro", "pw")), std::string("\0taro\0pw", 8));
    EXPECT_EQ(FromBase64("YQ=="), "a");
    EXPECT_EQ(FromBase64("YWI="), "ab");
    EXPECT_EQ(FromBase64(""), "");
    // Three characters do not make a whole four-character group, so decoding fails instead of
    // returning a partial string.
    EXPECT_FALSE(FromBase64("abc").has_value());
    EXPECT_FALSE(CramMd5Response("u", "p", "not base64!").has_value());
}

}  // namespace
}  // namespace hx::mainwin::mail
