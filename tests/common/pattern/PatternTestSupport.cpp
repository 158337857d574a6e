/*
 * Helpers shared by the pattern tests: a fixture path, a sealer whose output is fixed, the pattern
 * that fixtures/full.hxp holds, and small file readers and writers. FakeSealer turns each byte
 * into two lowercase hex digits behind an eight-character mark and reverses this in Open. As a
 * result, saved files come out the same on every run and can be compared with fixtures.
 */
#include "tests/common/pattern/PatternTestSupport.h"

#include <gtest/gtest.h>

#include "platform/TextFile.h"

namespace hx::test {

std::string FixturePath(const std::string& name) {
    // HX_TESTS_DIR must be defined at build time as the tests folder.
    return std::string(HX_TESTS_DIR) + "/common/pattern/fixtures/" + name;
}

using namespace common;

Result<std::string> FakeSealer::Seal(std::string_view plain) const {
    // failSeal lets a test make every seal fail with EACCES.
    if (failSeal) return Result<std::string>::Error(EACCES);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string sealed = "hxprot1:";
    // Each byte gives two digits, high half first, so "pw" becomes the mark followed by 7077.
    for (unsigned char c : plain) {
        sealed += kHex[c >> 4];
        sealed += kHex[c & 15];
    }
    return sealed;
}

Result<std::string> FakeSealer::Open(std::string_view sealed) const {
    // The first eight characters, the length of the hxprot1: mark, are dropped as they stand.
    sealed.remove_prefix(8);
    // An odd count of digits cannot form whole bytes and is refused with EBADMSG.
    if (sealed.size() % 2 != 0) return Result<std::string>::Error(EBADMSG);
    std::string plain;
    for (std::size_t i = 0; i < sealed.size(); i += 2) {
        const std::string pair(sealed.substr(i, 2));
        // Only lowercase hex digits are accepted, matching what Seal writes.
        if (pair.find_first_not_of("0123456789abcdef") != std::string::npos) {
            return Result<std::string>::Error(EBADMSG);
        }
        // std::stoi in base 16 turns the pair into the byte's value.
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
    o.subfolders = false;
    // Options are set away from their new-pattern values, so a load that drops or swaps one shows
    // up in a comparison.
    o.noNewFiles = o.overwriteIgnoringAttributes = true;
    o.compareRule = 4;
    o.sync = o.removeOrphanFolders = o.deleteIgnoringAttributes = o.moveOrphans = true;
    o.askBeforeDelete = o.emptyFolders = o.keepTree = false;
    o.moveFolder = "/srv/移動先/";
    o.convertAttributes = o.convertReadOnly = o.convertArchive = o.convertCompressed =
        o.convertHidden = o.convertSystem = o.attributeChangesCount = true;
    o.clearArchiveBit = true;
    o.nameCase = 3;
    o.generations = true;
    o.generationFolder = "/srv/世代/";
    o.generationCount = 12;
    o.generationLimit = 2;
    o.compressGenerations = true;
    o.excludedExtensions = "tmp,bak";
    o.exclusionsWithSubfolders = true;
    o.exclusions = {{true, "/home/taro/文書/一時/"}, {false, "/home/taro/文書/古い.txt"}};
    o.sizeExclusion = true;
    o.sizeExclusionKb = "2048";
    o.sizeMode = 2;
    o.nameMasks = "~*.*,*.old";
    o.pauseMs = 400;
    o.checkVolumeLabel = true;
    o.volumeLabel = "BACKUP01";
    o.memo = "毎晩のバックアップ";
    o.timeTolerance = true;
    o.toleranceUnits = 7;
    o.dateExclusion = true;
    o.exclusionDate = {2009, 3, 14};
    o.dateDirection = 2;
    o.attributeExclusion = o.excludeReadOnly = o.excludeArchive = o.excludeHidden =
        o.excludeSystem = o.excludeCompressed = true;
    return p;
}

std::vector<std::string> FullPatternLines() {
    auto text = platform::ReadTextFile(FixturePath("full.hxp"));
    // A failed read is recorded with EXPECT and gives an empty vector, so the calling test goes on
    // and fails on its own checks.
    EXPECT_TRUE(text.ok());
    return text.ok() ? text->lines : std::vector<std::string>();
}

PatternResult<LoadedPattern> LoadWithFakeSealer(const std::string& path) {
    // One static sealer serves every call. Being const, its failSeal stays false.
    static const FakeSealer sealer;
    return LoadPatternFile(path, ResetPatternOptions(kToday), sealer, kNow);
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    auto written = platform::WriteTextFile(path, lines);
    // An ASSERT in a void helper ends only this helper, not the calling test.
    ASSERT_TRUE(written.ok()) << path;
}

}  // namespace hx::test
