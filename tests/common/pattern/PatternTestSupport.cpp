#include "tests/common/pattern/PatternTestSupport.h"

#include <gtest/gtest.h>

#include "platform/TextFile.h"

namespace hx::test {

std::string FixturePath(const std::string& name) {
    return std::string(HX_TESTS_DIR) + "/common/pattern/fixtures/" + name;
}

using namespace common;

Result<std::string> FakeSealer::Seal(std::string_view plain) const {
    if (failSeal) return Result<std::string>::Error(EACCES);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string sealed = "hxprot1:";
    for (unsigned char c : plain) {
        sealed += kHex[c >> 4];
        sealed += kHex[c & 15];
    }
    return sealed;
}

Result<std::string> FakeSealer::Open(std::string_view sealed) const {
    sealed.remove_prefix(8);
    if (sealed.size() % 2 != 0) return Result<std::string>::Error(EBADMSG);
    std::string plain;
    for (std::size_t i = 0; i < sealed.size(); i += 2) {
        const std::string pair(sealed.substr(i, 2));
        if (pair.find_first_not_of("0123456789abcdef") != std::string::npos) {
            return Result<std::string>::Error(EBADMSG);
        }
        plain += static_cast<char>(std::stoi(pair, nullptr, 16));
    }
    return plain;
}

Pattern FullPattern() {
    Pattern p;
    p.statusLine = "2009/03/14 22:15 正常終了（更新 12 件）";
    p.sources = {
        {true, "/home/taro/文書/", true, true, "taro", "秘密123", true, 1,
         "0123456789ABCDEF0123456789ABCDEF"},
        {false, "/home/taro/メモ.txt", false, false, "", "", true, 2,
         "FEDCBA9876543210FEDCBA9876543210"},
        {true, "//nas/共有/データ/", true, false, "admin", "pw", false, 1, ""},
    };
    p.destinations = {{"/mnt/バックアップ", true, true, "backup", "s3cret"}};
    PatternOptionValues& o = p.options;
    o.CBox1 = false;
    o.CBox2 = o.CBox3 = true;
    o.compareRule = 4;
    o.CBox15 = o.CBox17 = o.CBox18 = o.CBox23 = true;
    o.CBox16 = o.CBox21 = o.CBox22 = false;
    o.Edit_del_dir = "/srv/移動先/";
    o.CBox24 = o.CBox25 = o.CBox26 = o.CBox27 = o.CBox28 = o.CBox29 = o.CBox30 = true;
    o.CBox_Archive_clear = true;
    o.nameCase = 3;
    o.CBox4 = true;
    o.EdtSedFolder = "/srv/世代/";
    o.EdtSedkazu = 12;
    o.generationLimit = 2;
    o.CBox_sedai_comp = true;
    o.EdtFileExt = "tmp,bak";
    o.CBox5 = true;
    o.Lvexc = {{true, "/home/taro/文書/一時/"}, {false, "/home/taro/文書/古い.txt"}};
    o.CBox6 = true;
    o.Edt_jyogai_size = "2048";
    o.sizeMode = 2;
    o.Edit_mask = "~*.*,*.old";
    o.TrBar = 400;
    o.CBox14 = true;
    o.Edit_volname = "BACKUP01";
    o.Edit_Memo = "毎晩のバックアップ";
    o.CBox31 = true;
    o.Edit_sec = 7;
    o.CBox7 = true;
    o.DateTimePicker = {2009, 3, 14};
    o.dateDirection = 2;
    o.CBox12 = o.CBox8 = o.CBox9 = o.CBox10 = o.CBox11 = o.CBox13 = true;
    return p;
}

std::vector<std::string> FullPatternLines() {
    auto text = platform::ReadTextFile(FixturePath("full.hxp"));
    EXPECT_TRUE(text.ok());
    return text.ok() ? text->lines : std::vector<std::string>();
}

PatternResult<LoadedPattern> LoadWithFakeSealer(const std::string& path) {
    static const FakeSealer sealer;
    return LoadPatternFile(path, ResetPatternOptions(kToday), sealer, kNow);
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    auto written = platform::WriteTextFile(path, lines);
    ASSERT_TRUE(written.ok()) << path;
}

}  // namespace hx::test
