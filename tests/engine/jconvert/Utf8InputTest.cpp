/*
 * Checks that UTF-8 input goes through code page 932 before the JIS converter and the MIME header
 * encoder. ① reaches JIS as the pair 2D 21, and é comes out as a question mark.
 */
#include "engine/jconvert/Utf8Input.h"

#include <gtest/gtest.h>

#include "tests/engine/jconvert/HexBytes.h"

namespace hx::engine::jconvert {
namespace {

using test::Hex;
using test::ToHex;

TEST(JconvertUtf8Input, GoesThroughCodePage932First) {
    EXPECT_EQ(ToHex(ConvertUtf8ToJapaneseCode("バックアップ完了 ①", JapaneseCode::kJis)),
              ToHex(Hex("1B 24 42 25 50 25 43 25 2F 25 22 25 43 25 57 34 30 4E 3B 1B 28 4A 20"
                        "1B 24 42 2D 21 1B 28 4A")));
    EXPECT_EQ(EncodeMimeHeaderFromUtf8("caf\u00E9 日本"),
              "caf? =?ISO-2022-JP?B?GyRCRnxLXBsoSg==?=");
}

}  // namespace
}  // namespace hx::engine::jconvert
