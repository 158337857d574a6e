/*
 * Tests how pattern files keep network passwords and primary keys: sealed on disk through
 * SecretBoxSealer, and plain in the loaded Pattern. Each test saves or writes a file in a
 * temporary folder, reads its lines back by number, and loads it again through the Load helper.
 * The last test seals with one key file and opens with another. It checks that values which do not
 * open are reported, kept as their stored text and written back unchanged.
 */
#include <gtest/gtest.h>

#include "common/pattern/PatternFileReader.h"
#include "common/pattern/PatternFileWriter.h"
#include "tests/common/pattern/PatternTestSupport.h"
#include "tests/support/TempDir.h"

namespace hx::common {
namespace {

PatternResult<LoadedPattern> Load(const std::string& path, const SecretSealer& sealer) {
    // Every load starts from new-pattern options at midnight of the test day and uses kNow as the
    // current time.
    return LoadPatternFile(path, ResetPatternOptions(test::kToday), sealer, test::kNow);
}

TEST(PatternSecrets, PasswordsAndKeysAreSealedOnDiskAndPlainInThePattern) {
    test::TempDir dir;
    // The key file's path sits in a keys subfolder of the temporary folder.
    SecretBox box(dir / "keys/protect.key");
    SecretBoxSealer sealer(box);
    ASSERT_TRUE(SavePatternFile(dir / "p.hxp", test::FullPattern(), sealer).ok());

    const std::string bytes = test::ReadFile(dir / "p.hxp");
    for (const char* secret : {"s3cret", "0123456789ABCDEF0123456789ABCDEF"}) {
        // Neither a password nor a key may appear as plain bytes in the file.
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
    }
    auto text = platform::ReadTextFile(dir / "p.hxp");
    ASSERT_TRUE(text.ok());
    // Password and key of the first source, the destination's password.
    for (int line : {8, 11, 20, 26, 35}) {
        EXPECT_TRUE(IsSealedValue(text->lines[line - 1])) << line;
    }
    EXPECT_EQ(text->lines[17 - 1], "");  // the second source has no password: written empty

    auto loaded = Load(dir / "p.hxp", sealer);
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    // Loading with the same sealer gives back the exact pattern that was saved.
    EXPECT_EQ(loaded->pattern, test::FullPattern());
}

TEST(PatternSecrets, OlderPlainValuesAreReadAsTheyAreAndSealedAtTheNextSave) {
    auto lines = test::FullPatternLines();
    lines[8 - 1] = "平文のパスワード";
    lines[11 - 1] = "0123456789ABCDEF0123456789ABCDEF";
    lines[20 - 1] = "FEDCBA9876543210FEDCBA9876543210";
    lines[26 - 1] = "pw";
    lines[35 - 1] = "dest-plain";
    test::TempDir dir;
    test::WriteLines(dir / "p.hxp", lines);
    SecretBox box(dir / "protect.key");
    SecretBoxSealer sealer(box);

    auto loaded = Load(dir / "p.hxp", sealer);
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    Pattern expected = test::FullPattern();
    expected.sources[0].SrcNetPassword = "平文のパスワード";
    expected.destinations[0].DestNetPassword = "dest-plain";
    EXPECT_EQ(loaded->pattern, expected);
    // Plain values are not counted as unreadable, so nothing is reported.
    EXPECT_TRUE(loaded->unreadableSecrets.empty());

    // Saving again seals each of the five lines, and a reload gives the same values.
    ASSERT_TRUE(SavePatternFile(dir / "p.hxp", loaded->pattern, sealer).ok());
    auto text = platform::ReadTextFile(dir / "p.hxp");
    ASSERT_TRUE(text.ok());
    for (int line : {8, 11, 20, 26, 35}) {
        EXPECT_TRUE(IsSealedValue(text->lines[line - 1])) << line;
    }
    auto again = Load(dir / "p.hxp", sealer);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->pattern, expected);
}

TEST(PatternSecrets, SealedValuesThatDoNotOpenAreUnreadableAndSavedBackByteForByte) {
    test::TempDir dir;
    SecretBox mine(dir / "mine.key");
    SecretBox other(dir / "other.key");
    SecretBoxSealer mySealer(mine), otherSealer(other);
    // The file is sealed under the other box's key, which my box cannot open.
    ASSERT_TRUE(SavePatternFile(dir / "p.hxp", test::FullPattern(), otherSealer).ok());
    const auto before = platform::ReadTextFile(dir / "p.hxp");
    ASSERT_TRUE(before.ok());
    ASSERT_TRUE(mySealer.Seal("x").ok());  // makes my key

    auto loaded = Load(dir / "p.hxp", mySealer);
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    Pattern& p = loaded->pattern;
    // Neither plain text nor empty: no plain text at all, and the stored text kept.
    for (const StoredSecret* secret : {&p.sources[0].SrcNetPassword, &p.sources[0].primaryKey,
                                       &p.destinations[0].DestNetPassword}) {
        // plain() gives empty text for such a value, but it still compares unequal to an empty
        // secret because its stored text is part of it.
        EXPECT_FALSE(secret->readable());
        EXPECT_EQ(secret->plain(), "");
        EXPECT_NE(*secret, StoredSecret(""));
    }
    // The unreadable text is the file's line exactly as it was sealed.
    EXPECT_EQ(p.sources[0].primaryKey.unreadableText(), before->lines[11 - 1]);
    EXPECT_EQ(loaded->unreadableSecrets.size(), 5u);  // 2 + 1 + 1 sources, 1 destination
    // Each report names the source path and which value failed, the first source's password first
    // and then its key.
    EXPECT_EQ(loaded->unreadableSecrets[0], "バックアップ元 /home/taro/文書/ のパスワード");
    EXPECT_EQ(loaded->unreadableSecrets[1], "バックアップ元 /home/taro/文書/ の暗号キー");
    EXPECT_EQ(p.sources[0].SrcNetUser, "taro");  // the rest reads as usual

    // Saved again under my key, with another status and a key entered anew on one row: the
    // values that did not open are the lines they were; the new key is sealed under mine.
    p.statusLine = "最新バックアップ日 2024年3月5日";
    p.sources[1].primaryKey = "FEDCBA9876543210FEDCBA9876543210";
    ASSERT_TRUE(SavePatternFile(dir / "p.hxp", p, mySealer).ok());
    const auto after = platform::ReadTextFile(dir / "p.hxp");
    ASSERT_TRUE(after.ok());
    // The line count must not change when unreadable values are written back.
    ASSERT_EQ(after->lines.size(), before->lines.size());
    for (int line : {8, 11, 26, 35}) {
        // Values that did not open go back byte for byte instead of being sealed again.
        EXPECT_EQ(after->lines[line - 1], before->lines[line - 1]) << line;
    }
    EXPECT_NE(after->lines[20 - 1], before->lines[20 - 1]);
    auto again = Load(dir / "p.hxp", mySealer);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->pattern.sources[1].primaryKey.plain(), "FEDCBA9876543210FEDCBA9876543210");
    // The five unreadable values, less the newly entered key, leave four.
    EXPECT_EQ(again->unreadableSecrets.size(), 4u);
    // The right key opens every one of them again.
    auto theirs = Load(dir / "p.hxp", otherSealer);
    ASSERT_TRUE(theirs.ok());
    // The second source is left out of this comparison, since its key was replaced and sealed
    // under my key.
    EXPECT_EQ(theirs->pattern.sources[0], test::FullPattern().sources[0]);
    EXPECT_EQ(theirs->pattern.destinations, test::FullPattern().destinations);
}

}  // namespace
}  // namespace hx::common
