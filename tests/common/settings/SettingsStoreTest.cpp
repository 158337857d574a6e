/*
 * Checks SettingsStore end to end against the file it keeps in the settings folder. Section reads
 * parse stored texts by strict decimal rules and fall back to defaults. Writes store texts as
 * CP932 or, when CP932 cannot hold them, as byte data. All reads and writes match names without
 * case. Direct keys keep typed dwords and texts that are read through OpenKey and
 * DirectGroupReader. The rest covers deleting keys, refused writes, damaged, unreadable or
 * non-regular store files moved aside and reported once, symlinked stores written through, and the
 * folder chosen from the environment.
 */
#include "common/settings/SettingsStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/settings/DirectGroupReader.h"
#include "common/settings/ProgramSettings.h"
#include "platform/OpenFile.h"
#include "tests/common/settings/StoreFixture.h"

namespace hx::common {

namespace {

constexpr std::string_view S = kSettingsKey;

// Each line ends with CR LF, the last one too, matching the bytes the store writes.
std::string Crlf(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The section header the store writes for kSettingsKey, used to build expected file bytes.
const std::string kSettingsHeader = "[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings]";

}  // namespace

using SettingsStoreTest = StoreFixture;

TEST_F(SettingsStoreTest, SectionValuesReadByTheRules) {
    struct Case {
        std::optional<std::string> stored;  // nullopt: the value is missing
        std::int32_t integer;               // ReadInteger with the default 7
        bool boolean;                       // ReadBool with the default true
    };
    // Integers are strict decimal int32: no spaces, no hex forms, no trailing text, though a sign
    // and leading zeros are taken. 2147483648 overflows and falls back to 7. Booleans are false
    // only for the integer 0, true for any other integer, and keep the default for anything that
    // is not a number.
    const Case cases[] = {
        {std::nullopt, 7, true}, {"0abc", 7, true},
        {" 5", 7, true},         {"5 ", 7, true},
        {"$1F", 7, true},        {"0x1F", 7, true},
        {"05", 5, true},         {"-3", -3, true},
        {"+4", 4, true},         {"2147483647", 2147483647, true},
        {"2147483648", 7, true}, {"1", 1, true},
        {"2", 2, true},          {"0", 0, false},
        {"True", 7, true},       {"", 7, true},
    };
    for (const Case& c : cases) {
        const std::string shown = c.stored ? "\"" + *c.stored + "\"" : "missing";
        // Deleting the key first gives every case an empty settings key, so a missing value is
        // truly missing.
        ASSERT_TRUE(store().DeleteKey(S).ok());
        if (c.stored) {
            ASSERT_TRUE(store().WriteText(S, "Value", *c.stored).ok());
        }
        EXPECT_EQ(store().ReadInteger(S, "Value", 7), c.integer) << shown;
        EXPECT_EQ(store().ReadBool(S, "Value", true), c.boolean) << shown;
        // Texts come back as stored, the empty text too; only a missing value gives the default.
        EXPECT_EQ(store().ReadText(S, "Value", "def"), c.stored.value_or("def")) << shown;
    }
    // With the default false, a boolean that is no number reads false.
    ASSERT_TRUE(store().WriteText(S, "Value", "True").ok());
    EXPECT_FALSE(store().ReadBool(S, "Value", false));
    // An unparsable number is not a problem to report; it only gives the default.
    EXPECT_TRUE(reports_.empty());
}

TEST_F(SettingsStoreTest, SectionWritesStoreTexts) {
    // Booleans are stored as the texts 1 and 0, and integers as decimal texts, not as dwords.
    ASSERT_TRUE(store().WriteBool(S, "Nof", true).ok());
    ASSERT_TRUE(store().WriteBool(S, "Boot", false).ok());
    ASSERT_TRUE(store().WriteInteger(kWindowKey, "MainLeft", -8).ok());
    ASSERT_TRUE(store().WriteText(kSmtpKey, "subject", "［Hozonix2000］バックアップ完了通知").ok());

    // Values appear in the order written and keys in order of first write, each key followed by a
    // blank line.
    EXPECT_EQ(StoreBytes(),
              Crlf({"REGEDIT4", "", kSettingsHeader, R"("Nof"="1")", R"("Boot"="0")", "",
                    "[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Window]", R"("MainLeft"="-8")",
                    "", "[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings\\Smtp]",
                    // CP932 bytes of the subject
                    "\"subject\"=\"\x81\x6dHozonix2000\x81\x6e\x83\x6f\x83\x62\x83\x4e\x83\x41"
                    "\x83\x62\x83\x76\x8a\xae\x97\xb9\x92\xca\x92\x6d\"",
                    ""}));
    // The read turns the stored CP932 bytes back into the same UTF-8 text.
    EXPECT_EQ(store().ReadText(kSmtpKey, "subject", ""), "［Hozonix2000］バックアップ完了通知");
}

TEST_F(SettingsStoreTest, NamesMatchWithoutCaseAndKeepTheFirstSpelling) {
    // The options dialog writes RBTNow2; the clock reads RBTnow2.
    ASSERT_TRUE(store().WriteBool(S, "RBTNow2", false).ok());
    EXPECT_FALSE(store().ReadBool(S, "RBTnow2", true));
    // Key and value names in any case reach the same entry, and the file keeps the first spelling
    // of each, as the expected bytes show.
    ASSERT_TRUE(store().WriteBool("SETTINGS", "rbtnow2", true).ok());
    EXPECT_TRUE(store().ReadBool("settings", "RBTNOW2", false));
    EXPECT_EQ(StoreBytes(), Crlf({"REGEDIT4", "", kSettingsHeader, R"("RBTNow2"="1")", ""}));
}

TEST_F(SettingsStoreTest, ReadsNeverWrite) {
    // Reading a missing section value or a direct value does not create the settings folder or the
    // file.
    EXPECT_EQ(store().ReadText(S, "PatFile", "x"), "x");
    EXPECT_FALSE(store().OpenKey(kLogWinKey).ReadInteger("logFontSize").ok());
    EXPECT_FALSE(std::filesystem::exists(folder()));
}

TEST_F(SettingsStoreTest, DirectGroupReadStopsAtTheFirstFailure) {
    // The option tool's window key with SqlToolTop but no SqlToolHeight.
    ASSERT_TRUE(store()
                    .Apply(SettingsChanges()
                               .WriteDirectInteger(kSqlWindowKey, "Column(0)", 120)
                               .WriteDirectInteger(kSqlWindowKey, "SqlToolTop", 33)
                               .WriteDirectInteger(kSqlWindowKey, "SqlToolLeft", 44)
                               .WriteText(kSqlWindowKey, "User_name", "sa"))
                    .ok());
    std::int32_t column0 = 100, top = 405, height = 300, left = 430;
    std::string user = "default";
    // The reader wraps one direct key and remembers its first failed read. Every later call then
    // fails without reading and leaves its target as it was.
    DirectGroupReader group(store().OpenKey(kSqlWindowKey));
    EXPECT_TRUE(group.Integer("Column(0)", column0));
    EXPECT_TRUE(group.Integer("SqlToolTop", top));
    // SqlToolHeight is missing, so this read fails and height keeps 300.
    EXPECT_FALSE(group.Integer("SqlToolHeight", height));
    // SqlToolLeft is stored as 44, but the group has already failed, so left stays 430.
    EXPECT_FALSE(group.Integer("SqlToolLeft", left));
    // Texts are skipped too once the group has failed.
    EXPECT_FALSE(group.Text("User_name", user));
    EXPECT_FALSE(group.ok());
    EXPECT_EQ(column0, 120);
    EXPECT_EQ(top, 33);
    EXPECT_EQ(height, 300);
    EXPECT_EQ(left, 430);
    EXPECT_EQ(user, "default");
}

TEST_F(SettingsStoreTest, DirectValuesKeepTheirTypes) {
    ASSERT_TRUE(store()
                    .Apply(SettingsChanges()
                               .WriteDirectInteger(kLogWinKey, "logBackColor",
                                                   static_cast<std::int32_t>(0xFF00000Fu))
                               .WriteDirectInteger(kLogWinKey, "logFontSize", 9)
                               .WriteText(kLogWinKey, "logFontName", "ＭＳ Ｐゴシック")
                               .WriteText(kLogWinKey, "lstFontSize", "9"))
                    .ok());
    // Direct key names also match without case.
    const DirectKey key = store().OpenKey("LOGWIN");
    // A dword reads as int32. 0xFF00000F is negative as int32 and casts back to the same bits.
    EXPECT_EQ(static_cast<std::uint32_t>(*key.ReadInteger("logBackColor")), 0xFF00000Fu);
    EXPECT_EQ(*key.ReadInteger("logfontsize"), 9);
    EXPECT_EQ(*key.ReadText("logFontName"), "ＭＳ Ｐゴシック");
    EXPECT_EQ(*key.ReadText("logFontStyle"), "");                // missing text: empty
    EXPECT_EQ(key.ReadInteger("lstBackColor").error(), ENOENT);  // missing integer: fails
    EXPECT_EQ(key.ReadInteger("lstFontSize").error(), EINVAL);   // a text is no integer
    EXPECT_EQ(key.ReadText("logFontSize").error(), EINVAL);      // an integer is no text
    // Direct integers are stored as dword lines of eight lowercase hex digits.
    EXPECT_NE(StoreBytes().find(R"("logBackColor"=dword:ff00000f)"), std::string::npos);
}

TEST_F(SettingsStoreTest, ASectionValueOfAnotherTypeReadsAsTheDefaultAndIsReportedOnce) {
    ASSERT_TRUE(store().WriteDirectInteger(kWindowKey, "MainTop", 5).ok());
    // A section read of a stored dword gives the default, not the number, for integers and texts
    // alike.
    EXPECT_EQ(store().ReadInteger(kWindowKey, "MainTop", 0), 0);
    EXPECT_EQ(store().ReadText(kWindowKey, "MainTop", "d"), "d");
    // Both reads meet the same wrong type, yet only one report is made.
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].problem, SettingsProblem::WrongType);
    EXPECT_EQ(reports_[0].subject, "MainTop");
}

TEST_F(SettingsStoreTest, ATextWithANulByteReadsAsTheDefaultAndIsReportedOnce) {
    // "|" stands for the NUL byte a damaged or hostile store holds.
    std::string bytes =
        "REGEDIT4\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings]\r\n"
        "\"logdir\"=\"/tmp/|/logs/\"\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Window]\r\n"
        "\"Path\"=\"/tmp/|\"\r\n\r\n";
    // The NUL bytes are swapped in after the string is built, so the literal need not hold them.
    std::replace(bytes.begin(), bytes.end(), '|', '\0');
    PutStore(bytes);
    EXPECT_EQ(store().ReadText(kSettingsKey, "logdir", "/default/"), "/default/");
    // The read is repeated to show that the value is reported once.
    EXPECT_EQ(store().ReadText(kSettingsKey, "logdir", "/default/"), "/default/");
    // A direct text read of a value holding NUL fails with EINVAL and adds no report; the one
    // report stays about logdir.
    EXPECT_EQ(store().OpenKey(kWindowKey).ReadText("Path").error(), EINVAL);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].problem, SettingsProblem::UnsafeText);
    EXPECT_EQ(reports_[0].subject, "logdir");
}

TEST_F(SettingsStoreTest, DeletingWindowRemovesItsSubkeysAndNothingElse) {
    ASSERT_TRUE(store()
                    .Apply(SettingsChanges()
                               .WriteInteger(kWindowKey, "MainHeight", 600)
                               .WriteDirectInteger(kWindowKey, "MTBar1Top", 3)
                               .WriteDirectInteger(kSqlWindowKey, "SqlToolTop", 4)
                               .WriteBool(S, "Nof", false)
                               .WriteBool(kSqlSettingsKey, "Tray", true)
                               .WriteText("WindowLayout", "Kept", "yes"))
                    .ok());
    // Leading and trailing backslashes are ignored. Deleting Window removes its values and the
    // Window\Sql subkey, while WindowLayout, which only shares the start of the name, and the
    // other keys stay.
    ASSERT_TRUE(store().DeleteKey("\\Window\\").ok());
    // The deleted section value reads as the default 567.
    EXPECT_EQ(store().ReadInteger(kWindowKey, "MainHeight", 567), 567);
    EXPECT_FALSE(store().OpenKey(kWindowKey).ReadInteger("MTBar1Top").ok());
    EXPECT_FALSE(store().OpenKey(kSqlWindowKey).ReadInteger("SqlToolTop").ok());
    EXPECT_FALSE(store().ReadBool(S, "Nof", true));
    EXPECT_TRUE(store().ReadBool(kSqlSettingsKey, "Tray", false));
    EXPECT_EQ(store().ReadText("WindowLayout", "Kept", ""), "yes");

    // A missing key is no error; the root takes everything.
    EXPECT_TRUE(store().DeleteKey(kWindowKey).ok());
    ASSERT_TRUE(store().DeleteKey("").ok());
    EXPECT_TRUE(store().ReadBool(S, "Nof", true));
    // With every key gone, the file remains, holding only the header and a blank line.
    EXPECT_EQ(StoreBytes(), Crlf({"REGEDIT4", ""}));
    EXPECT_TRUE(reports_.empty());
}

TEST_F(SettingsStoreTest, KeysOfEarlierProductsAreDeletedThroughTheirOwnRoot) {
    PutStore(Crlf({"REGEDIT4", "", "[HKEY_CURRENT_USER\\Software\\Zanmaku\\Hozonix98\\Opt]",
                   R"("A"="1")", "", kSettingsHeader, R"("Nof"="0")", ""}));
    // This store uses the same folder and file but another root. Deleting its root key "" removes
    // only the keys under that root and leaves the current Settings key.
    SettingsStore older(folder(), {}, "Software\\Zanmaku\\Hozonix98");
    ASSERT_TRUE(older.DeleteKey("").ok());
    EXPECT_EQ(StoreBytes(), Crlf({"REGEDIT4", "", kSettingsHeader, R"("Nof"="0")", ""}));
}

TEST_F(SettingsStoreTest, ADamagedStoreIsKeptAsideReportedAndDefaultsApply) {
    const std::string goodStart = Crlf({"REGEDIT4", "", kSettingsHeader, R"("Nof"="0")"});
    struct Case {
        const char* what;
        std::string bytes;
        int line;
    };
    const Case cases[] = {
        {"garbage line", goodStart + "Nof=0\r\n", 5},
        {"not CP932", goodStart + "\"Name\"=\"\x81\x20\"\r\n", 5},
        {"UTF-16 export", std::string("\xff\xfeW\0i\0n\0", 8), 1},
        {"binary", std::string("\x00\x01\x02\x03", 4), 1},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder());
        reports_.clear();
        PutStore(c.bytes);

        // The read finds the damage, moves the file aside, reports it, and returns the default
        // true.
        EXPECT_TRUE(store().ReadBool(S, "Nof", true)) << c.what;
        ASSERT_EQ(reports_.size(), 1u) << c.what;
        const SettingsReport& report = reports_[0];
        EXPECT_EQ(report.problem, SettingsProblem::StoreDamaged) << c.what;
        EXPECT_EQ(report.line, c.line) << c.what;
        // The kept copy is named after the store path with a .damaged- suffix and holds the
        // original bytes; nothing is left at the store path.
        EXPECT_EQ(report.keptAs.rfind(storePath() + ".damaged-", 0), 0u) << report.keptAs;
        EXPECT_EQ(test::ReadFile(report.keptAs), c.bytes) << c.what;
        EXPECT_FALSE(std::filesystem::exists(storePath())) << c.what;

        // The next write starts a fresh store; nothing else is reported.
        ASSERT_TRUE(store().WriteBool(S, "Boot", true).ok());
        EXPECT_EQ(StoreBytes(), Crlf({"REGEDIT4", "", kSettingsHeader, R"("Boot"="1")", ""}));
        // Still one report: the moved-aside file is not reported again.
        EXPECT_EQ(reports_.size(), 1u);
    }
}

TEST_F(SettingsStoreTest, AWriteNeverOverwritesADamagedStore) {
    PutStore("REGEDIT4\r\nplain garbage\r\n");
    // The write itself meets the damage, moves the old file aside, and then writes a fresh store,
    // so it succeeds.
    ASSERT_TRUE(store().WriteBool(S, "Boot", true).ok());
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].problem, SettingsProblem::StoreDamaged);
    EXPECT_EQ(test::ReadFile(reports_[0].keptAs), "REGEDIT4\r\nplain garbage\r\n");
    EXPECT_TRUE(store().ReadBool(S, "Boot", false));

    // A second damaged store in the same second gets a name of its own.
    PutStore("garbage again");
    // The new damaged file replaces what the write stored, so Boot falls back to false.
    EXPECT_FALSE(store().ReadBool(S, "Boot", false));
    ASSERT_EQ(reports_.size(), 2u);
    // Two kept copies get different names, so the second does not overwrite the first.
    EXPECT_NE(reports_[1].keptAs, reports_[0].keptAs);
    EXPECT_EQ(test::ReadFile(reports_[1].keptAs), "garbage again");
}

TEST_F(SettingsStoreTest, RefusedWritesNameTheValueAndKeepWhatCameBefore) {
    ASSERT_TRUE(store().WriteText(S, "Inidir", "/old").ok());
    const std::string before = StoreBytes();
    struct Case {
        const char* what;
        std::string name;
        std::string text;
        int error;
    };
    // Line breaks and NUL inside a text are refused with EINVAL. A name CP932 cannot hold, and
    // bytes that are not UTF-8, are refused with EILSEQ.
    const Case cases[] = {
        {"line break", "Mask", "a\r\nb", EINVAL},
        {"NUL", "Mask", std::string("a\0b", 3), EINVAL},
        {"name with no CP932 form", "\xf0\x9f\x98\x80", "x", EILSEQ},
        {"broken UTF-8", "Mask", "\xff", EILSEQ},
    };
    for (const Case& c : cases) {
        reports_.clear();
        const Status status = store().WriteText(S, c.name, c.text);
        EXPECT_EQ(status.error(), c.error) << c.what;
        ASSERT_EQ(reports_.size(), 1u) << c.what;
        EXPECT_EQ(reports_[0].problem, SettingsProblem::WriteRefused);
        EXPECT_EQ(reports_[0].subject, c.name);
        EXPECT_NE(reports_[0].text.find(c.name), std::string::npos);
        // A refused write leaves the file byte for byte as it was.
        EXPECT_EQ(StoreBytes(), before) << c.what;
    }

    // In one step, the values before the refused one stay written, those after it do not.
    reports_.clear();
    // Apply works through the changes in order and stops at the first refused one, without rolling
    // back the ones before it.
    const Status status = store().Apply(SettingsChanges()
                                            .WriteText(S, "LogFile", "A")
                                            .WriteText(S, "Mask", "bad\n")
                                            .WriteText(S, "ErrLogFile", "B"));
    EXPECT_EQ(status.error(), EINVAL);
    EXPECT_EQ(store().ReadText(S, "LogFile", ""), "A");
    // ErrLogFile came after the refused Mask, so it was never written and reads the default.
    EXPECT_EQ(store().ReadText(S, "ErrLogFile", "none"), "none");
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].subject, "Mask");
}

TEST_F(SettingsStoreTest, TextsOutsideCp932AreKeptAsTheirBytesAndReadBack) {
    // A CP932 value is stored first so the test can check that later writes leave it as it was.
    ASSERT_TRUE(store().WriteText(S, "Inidir", "/home/u/日本語").ok());
    const std::string before = StoreBytes();
    const std::string texts[] = {
        "/home/u/한국패턴.hxp",
        "/home/u/caf\xc3\xa9\xf0\x9f\x98\x80.hxp",
        "/home/u/" + std::string(100, 'x') + "/한국패턴/" + std::string(100, 'y') + ".hxp",
    };
    for (const std::string& text : texts) {
        reports_.clear();
        // A text with characters CP932 lacks is stored as hex(1) byte data, still reads back
        // exactly, and raises no report.
        ASSERT_TRUE(store().WriteText("History", "Level1", text).ok()) << text;
        EXPECT_TRUE(reports_.empty()) << text;
        EXPECT_EQ(store().ReadText("History", "Level1", ""), text);
        // What CP932 can hold stays as a person reads it; the rest are the text's UTF-8 bytes.
        const std::string bytes = StoreBytes();
        // The old bytes, all but their final CR LF, still open the new file, so the first value is
        // unchanged and the new key follows it.
        EXPECT_EQ(bytes.substr(0, before.size() - 2), before.substr(0, before.size() - 2));
        EXPECT_NE(bytes.find("\"Level1\"=hex(1):2f,68,6f,6d,65,2f"), std::string::npos) << bytes;
    }
    // A text CP932 can hold again is quoted again.
    ASSERT_TRUE(store().WriteText("History", "Level1", "/home/u/日次.hxp").ok());
    // No hex(1) line is left anywhere in the file.
    EXPECT_EQ(StoreBytes().find("hex(1)"), std::string::npos);
}

TEST_F(SettingsStoreTest, VeryLongValuesAreKept) {
    // 20000 repeats of a 14-byte UTF-8 piece make 280000 bytes, with a backslash and a quote to
    // escape in every repeat.
    std::string longText;
    for (int i = 0; i < 20000; ++i)
        longText += "ファイル\\\"";
    ASSERT_TRUE(store().WriteText(S, "Mask", longText).ok());
    // A later write to another value must carry the long value along intact.
    ASSERT_TRUE(store().WriteBool(S, "Nof", false).ok());
    EXPECT_EQ(store().ReadText(S, "Mask", ""), longText);
    EXPECT_FALSE(store().ReadBool(S, "Nof", true));
    EXPECT_TRUE(reports_.empty());
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeReadIsReportedOnce) {
    test::MakeDirs(folder());
    // user.reg links to itself, so opening it fails with ELOOP.
    std::filesystem::create_symlink("user.reg", storePath());  // a link round in a circle
    EXPECT_TRUE(store().ReadBool(S, "Nof", true));
    // The second read does not report again.
    EXPECT_TRUE(store().ReadBool(S, "Nof", true));
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].problem, SettingsProblem::StoreUnreadable);
    EXPECT_EQ(reports_[0].error, ELOOP);
    // Writes fail too, and the link is left in place, not replaced.
    EXPECT_FALSE(store().WriteBool(S, "Nof", false).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(storePath()));
}

// Whatever is at the store's name and is no regular file of a store's size is read without
// waiting on it (a FIFO would hold a blocking open for good, a device would never end) and
// goes aside as a damaged store does; what a link leads to is never touched.
TEST_F(SettingsStoreTest, WhatIsNoStoreFileGoesAsideUntouched) {
    namespace fs = std::filesystem;
    test::TempDir elsewhere;
    // A FIFO outside the settings folder, for the link-to-a-FIFO case; it must still be there,
    // unchanged, at the end.
    ASSERT_EQ(mkfifo((elsewhere / "fifo").c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::function<void()> put;
        fs::file_type keptType;  // of what is kept aside, not followed
        int error;
    };
    // A FIFO, a device and a link to a FIFO give EINVAL, a folder gives EISDIR, and a file one
    // byte over platform::kOwnFileLimit gives EFBIG.
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(mkfifo(storePath().c_str(), 0600), 0); }, fs::file_type::fifo,
         EINVAL},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", storePath()); },
         fs::file_type::symlink, EINVAL},
        {"link to a FIFO", [&] { fs::create_symlink(elsewhere / "fifo", storePath()); },
         fs::file_type::symlink, EINVAL},
        {"folder", [&] { test::MakeDirs(storePath() + "/inside"); }, fs::file_type::directory,
         EISDIR},
        {"oversized file",
         [&] {
             test::WriteFile(storePath(), "REGEDIT4\r\n");
             fs::resize_file(storePath(), platform::kOwnFileLimit + 1);  // sparse: no disk taken
         },
         fs::file_type::regular, EFBIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty settings folder.
        fs::remove_all(folder());
        test::MakeDirs(folder());
        reports_.clear();
        c.put();

        EXPECT_TRUE(store().ReadBool(S, "Nof", true));
        ASSERT_EQ(reports_.size(), 1u);
        EXPECT_EQ(reports_[0].problem, SettingsProblem::StoreDamaged);
        EXPECT_EQ(reports_[0].error, c.error);
        EXPECT_EQ(reports_[0].keptAs.rfind(storePath() + ".damaged-", 0), 0u);
        // symlink_status looks at the kept entry itself, so a moved link is seen as a link and is
        // not followed.
        EXPECT_EQ(fs::symlink_status(reports_[0].keptAs).type(), c.keptType);
        // Nothing is left at the store's name, not even a dangling link.
        EXPECT_FALSE(fs::exists(fs::symlink_status(storePath())));

        ASSERT_TRUE(store().WriteBool(S, "Boot", true).ok());
        // The write puts a regular file at the store's name.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(storePath())));
        EXPECT_TRUE(store().ReadBool(S, "Boot", false));
        EXPECT_EQ(reports_.size(), 1u);
    }
    // The link targets are left as they were.
    EXPECT_TRUE(fs::is_character_file("/dev/zero"));
    EXPECT_EQ(fs::status(elsewhere / "fifo").type(), fs::file_type::fifo);
}

TEST_F(SettingsStoreTest, AStoreThatIsASymlinkStaysOneAndItsFileIsWritten) {
    // A dotfiles folder holds the real store; the settings folder only links to it.
    test::TempDir dotfiles;
    const std::string real = dotfiles / "hx/user.reg";
    struct Case {
        const char* what;
        std::string link;    // what user.reg holds
        std::string before;  // the real file's bytes first; empty: it does not exist yet
    };
    const Case cases[] = {
        {"absolute link", real, Crlf({"REGEDIT4", "", kSettingsHeader, R"("Nof"="0")", ""})},
        {"relative link", std::filesystem::relative(real, folder()).string(),
         Crlf({"REGEDIT4", "", kSettingsHeader, R"("Nof"="0")", ""})},
        {"link to a link", dotfiles / "hx/current.reg",
         Crlf({"REGEDIT4", "", kSettingsHeader, R"("Nof"="0")", ""})},
        {"dangling link", real, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder());
        std::filesystem::remove_all(dotfiles.path());
        test::MakeDirs(folder());
        test::MakeDirs(dotfiles / "hx");
        // An empty before means the real file is not made, so the link dangles.
        if (!c.before.empty()) test::WriteFile(real, c.before);
        // current.reg links relatively to user.reg in the same folder; the link-to-a-link case
        // points at it.
        std::filesystem::create_symlink("user.reg", dotfiles / "hx/current.reg");
        std::filesystem::create_symlink(c.link, storePath());

        // The second write has to read the first one's result back through the link.
        ASSERT_TRUE(store().WriteBool(S, "Nof", true).ok());
        ASSERT_TRUE(store().WriteBool(S, "Boot", true).ok());

        ASSERT_TRUE(std::filesystem::is_symlink(storePath()));
        // The link's own text stays as it was, absolute or relative.
        EXPECT_EQ(std::filesystem::read_symlink(storePath()).string(), c.link);
        EXPECT_EQ(test::ReadFile(real),
                  Crlf({"REGEDIT4", "", kSettingsHeader, R"("Nof"="1")", R"("Boot"="1")", ""}));
        EXPECT_TRUE(store().ReadBool(S, "Nof", false));
        // No new file is left in either folder; the lock stays beside the link.
        EXPECT_EQ(test::ListTreeText(folder()), "user.reg\nuser.reg.lock\n");
        EXPECT_EQ(test::ListTreeText(dotfiles.path()), "hx/\nhx/current.reg\nhx/user.reg\n");
    }
    EXPECT_TRUE(reports_.empty());

    // A damaged real file is kept aside beside itself; the link leads to the fresh store.
    test::WriteFile(real, "plain garbage");
    // The write through the link finds the real file damaged, moves it aside in the real file's
    // folder, and writes the fresh store there.
    ASSERT_TRUE(store().WriteBool(S, "Boot", false).ok());
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].keptAs.rfind(real + ".damaged-", 0), 0u) << reports_[0].keptAs;
    EXPECT_EQ(test::ReadFile(reports_[0].keptAs), "plain garbage");
    ASSERT_TRUE(std::filesystem::is_symlink(storePath()));
    EXPECT_EQ(test::ReadFile(real), Crlf({"REGEDIT4", "", kSettingsHeader, R"("Boot"="0")", ""}));

    // A link that leads round in a circle is refused, and nothing is written.
    std::filesystem::remove(storePath());
    std::filesystem::create_symlink("user.reg", storePath());
    // Writing through a looping link fails with ELOOP.
    EXPECT_EQ(store().WriteBool(S, "Boot", true).error(), ELOOP);
    EXPECT_TRUE(std::filesystem::is_symlink(storePath()));
}

TEST(SettingsStoreFolder, FollowsXdgConfigHome) {
    // When XDG_CONFIG_HOME is set, the folder is its value plus hx2000.
    setenv("XDG_CONFIG_HOME", "/x/conf", 1);
    EXPECT_EQ(SettingsStore::UserFolder(), "/x/conf/hx2000");
    unsetenv("XDG_CONFIG_HOME");
    // Without it, the folder is HOME plus .config plus hx2000.
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(SettingsStore::UserFolder(), "/home/u/.config/hx2000");
}

}  // namespace hx::common
