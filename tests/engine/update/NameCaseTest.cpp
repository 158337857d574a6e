#include "engine/update/NameCase.h"

#include <gtest/gtest.h>

namespace hx::engine {
namespace {

TEST(NameCase, ConvertsCharacterByCharacterAndKeepsBrokenBytes) {
    struct Case {
        int mode;
        std::string name, converted;
    };
    const Case cases[] = {
        {kNameAsIs, "Readme.TXT", "Readme.TXT"},
        {kNameLower, "Readme.TXT", "readme.txt"},
        {kNameUpper, "Readme.TXT", "README.TXT"},
        {kNameLower, "ÄRGER.Ödp", "ärger.ödp"},
        {kNameUpper, "straße", "STRAßE"},              // one character stays one character
        {kNameUpper, "ｆｕｌｌ.txt", "ＦＵＬＬ.TXT"},  // full-width letters
        {kNameLower, "日本語.TXT", "日本語.txt"},
        {kNameLower,
         "A\xff\xfe"
         "B",
         "a\xff\xfe"
         "b"},                              // not UTF-8: those bytes stay
        {kNameUpper, "x\xc3", "X\xc3"},     // a sequence cut short stays
        {kNameLower, "\xe2\x84\xaa", "k"},  // KELVIN SIGN folds to ASCII
        {0, "MiXed", "MiXed"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplyNameCase(c.mode, c.name), c.converted) << c.mode << " " << c.name;
    }
}

}  // namespace
}  // namespace hx::engine
