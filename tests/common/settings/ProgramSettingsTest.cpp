/*
 * Checks the program's settings table against the rules the store keeps, and checks how its
 * defaults behave when written and read back. The table test walks every row once. It checks that
 * paths are unique without case, that other spellings match, which keys may hold direct values,
 * boolean and numeric defaults, and the exact set of protected values. Other tests resolve
 * defaults that depend on the program folder and match the cipher defaults to the engine's
 * built-in material. The last test writes the whole table in one SettingsChanges batch and reads
 * each row back by its type.
 */
#include "common/settings/ProgramSettings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/settings/DecimalText.h"
#include "common/settings/RegDocument.h"
#include "common/settings/SettingsStore.h"
#include "engine/cipher/CipherKeyMaterial.h"
#include "tests/common/settings/StoreFixture.h"

namespace hx::common {

namespace {

// Direct rows are read and written as typed values through OpenKey, not as section texts.
bool IsDirect(SettingType type) {
    return type == SettingType::DirectInteger || type == SettingType::DirectText;
}

// Lowercases byte by byte through unsigned char, so std::tolower never receives a negative value
// for bytes above 127.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

TEST(ProgramSettings, RowsFitTheStoreRules) {
    std::set<std::string> seen;
    std::set<std::string> protectedValues;
    for (const SettingDef& def : ProgramSettings()) {
        const std::string where = std::string(def.key) + "\\" + std::string(def.name);
        // The store matches keys and names without case, so a duplicate is found on the lowercased
        // path; insert's second member is false for a repeat.
        EXPECT_TRUE(seen.insert(Lower(where)).second) << "twice: " << where;
        // A writer's other spelling must name the same value for the store.
        if (!def.writtenAs.empty()) {
            EXPECT_TRUE(EqualsNoCase(def.writtenAs, def.name)) << where;
        }
        if (def.isProtected) protectedValues.insert(where);
        // Direct values live only in the direct keys; logWin and Window\Sql hold nothing else.
        const bool directOnlyKey =
            EqualsNoCase(def.key, kLogWinKey) || EqualsNoCase(def.key, kSqlWindowKey);
        if (IsDirect(def.type)) {
            // The Window key may hold direct values beside section values; only logWin and
            // Window\Sql hold direct values and nothing else.
            EXPECT_TRUE(directOnlyKey || EqualsNoCase(def.key, kWindowKey)) << where;
        } else {
            EXPECT_FALSE(directOnlyKey) << where;
        }
        if (def.type == SettingType::Boolean) {
            EXPECT_TRUE(def.number == 0 || def.number == 1);
        }
        if (def.type == SettingType::Number) {
            // Number rows keep their default as text, so that text must parse as a decimal int32.
            EXPECT_TRUE(ParseDecimalInt32(def.text)) << where;
        }
    }
    // Exactly these four paths are protected; adding or removing a row flag changes which values
    // the store seals.
    EXPECT_EQ(protectedValues,
              (std::set<std::string>{"Settings\\proxy_pass", "Settings\\enc_firstkey",
                                     "Settings\\Smtp\\smtp_loginpass", "Window\\Sql\\User_pass"}));
}

TEST(ProgramSettings, DefaultsInTheProgramFolder) {
    const std::string folder = "/home/u/.local/share/hx2000/";
    // Lookup ignores key case, so "settings" finds the row under kSettingsKey. The patfile and
    // logdir defaults are built from the folder, while LogFile and RBTNow2 are fixed texts.
    EXPECT_EQ(DefaultText(*FindSetting("settings", "patfile"), folder), folder + "Default.hxp");
    EXPECT_EQ(DefaultText(*FindSetting(kSettingsKey, "logdir"), folder), folder);
    EXPECT_EQ(DefaultText(*FindSetting(kSettingsKey, "LogFile"), folder), "HX2000");
    EXPECT_EQ(DefaultText(*FindSetting(kSettingsKey, "RBTNow2"), folder), "1");
    // An unknown name gives nullptr, not a default row.
    EXPECT_EQ(FindSetting(kSettingsKey, "nothing"), nullptr);
}

// Files enciphered by any build depend on this material; the store's defaults must be it.
TEST(ProgramSettings, CipherMaterialDefaultsAreTheEngineBuiltIns) {
    const engine::CipherKeyMaterial& builtIn = engine::BuiltInKeyMaterial();
    EXPECT_EQ(FindSetting(kCipherKey, "KeyText")->text, builtIn.KeyText());
    EXPECT_EQ(FindSetting(kCipherKey, "KeyNumber1")->text, std::to_string(builtIn.KeyNumber1()));
    EXPECT_EQ(FindSetting(kCipherKey, "KeyNumber2")->text, std::to_string(builtIn.KeyNumber2()));
}

using ProgramSettingsStoreTest = StoreFixture;

// The options dialog's OK stores every value of the table at once; each default can be
// stored and reads back as itself, and a reader with another default then sees the table's.
TEST_F(ProgramSettingsStoreTest, EveryDefaultIsStoredAndReadBackInOneStep) {
    const std::string folder = "/home/u/.local/share/hx2000/";
    // Before the batch the store is empty, so all_send reads the false passed here.
    EXPECT_FALSE(store().ReadBool(kSmtpKey, "all_send", false));

    SettingsChanges all;
    for (const SettingDef& def : ProgramSettings()) {
        // A row's other spelling is used for the write when it has one. The table test ensures it
        // equals the name without case, so the reads by def.name below still find it.
        const std::string_view name = def.writtenAs.empty() ? def.name : def.writtenAs;
        if (def.type == SettingType::DirectInteger) {
            // A direct integer row without a default is left unwritten, so its read below must
            // fail.
            if (def.hasDefault) {
                all.WriteDirectInteger(def.key, name, static_cast<std::int32_t>(def.number));
            }
        } else {
            // Every other row, direct texts included, is written as text from DefaultText.
            all.WriteText(def.key, name, DefaultText(def, folder));
        }
    }
    ASSERT_TRUE(store().Apply(all).ok());
    // reports_ collects what the store reports through the fixture; empty means no value raised a
    // problem.
    EXPECT_TRUE(reports_.empty());

    for (const SettingDef& def : ProgramSettings()) {
        const std::string where = std::string(def.key) + "\\" + std::string(def.name);
        if (def.type == SettingType::DirectInteger) {
            const Result<std::int32_t> value = store().OpenKey(def.key).ReadInteger(def.name);
            EXPECT_EQ(value.ok(), def.hasDefault) << where;
            if (value) {
                EXPECT_EQ(*value, static_cast<std::int32_t>(def.number)) << where;
            }
        } else if (def.type == SettingType::DirectText) {
            EXPECT_EQ(*store().OpenKey(def.key).ReadText(def.name), def.text) << where;
        } else {
            // The "?" default would come back if the value were missing or unreadable.
            EXPECT_EQ(store().ReadText(def.key, def.name, "?"), DefaultText(def, folder)) << where;
        }
    }
    // After the batch, all_send holds the table's default, so it reads true despite the false
    // passed here.
    EXPECT_TRUE(store().ReadBool(kSmtpKey, "all_send", false));
}

}  // namespace hx::common
