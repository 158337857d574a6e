/*
 * Tests the readers the main window uses: run, close, activation and start-up settings, the window
 * layout, and pane style groups. The Flag table pairs each reader field with its key, its value
 * name and the value it gives when missing. This lets one loop flip each stored flag and check
 * every reader field against it. Other tests cover text values, the clock run time, layout round
 * trips, the all-or-nothing tool bar pair and style groups read whole or not at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/settings/ActivationSettings.h"
#include "common/settings/CloseSettings.h"
#include "common/settings/PaneStyleSettings.h"
#include "common/settings/RunSettings.h"
#include "common/settings/SettingsChanges.h"
#include "common/settings/SettingsStore.h"
#include "common/settings/StartupSettings.h"
#include "common/settings/WindowSettings.h"
#include "tests/common/settings/StoreFixture.h"

namespace hx::common {

namespace {

// This folder is handed to the start-up reader, which builds its default pattern file from it.
constexpr std::string_view kFolder = "/opt/hx2000/";

// One flag of a reader: where it is kept, what a missing value gives, and the reader's field.
struct Flag {
    // key is the path below the program's key, as in Settings or Settings\\Smtp, and name is the
    // value's name.
    std::string_view key, name;
    // This is the value the field gives when nothing is stored.
    bool missing;
    std::function<bool(const SettingsStore&)> read;
};

std::vector<Flag> ReaderFlags() {
    // Each lambda turns a pointer to a bool member into a function that runs the whole reader and
    // picks that field.
    auto run = [](bool RunSettings::*field) {
        return [field](const SettingsStore& s) { return ReadRunSettings(s).*field; };
    };
    auto close = [](bool CloseSettings::*field) {
        return [field](const SettingsStore& s) { return ReadCloseSettings(s).*field; };
    };
    auto activation = [](bool ActivationSettings::*field) {
        return [field](const SettingsStore& s) { return ReadActivationSettings(s).*field; };
    };
    using startup::StartupSettings;
    auto start = [](bool StartupSettings::*field) {
        return [field](const SettingsStore& s) {
            return startup::ReadStartupSettings(s, kFolder).*field;
        };
    };
    // Several names are read by more than one reader, such as BootBackup, WinEnd and AccTime.
    // Entries sharing a key and name must agree on the missing value, or the flip loop would
    // expect opposite results from one stored value. send_mail is the one flag kept under the Smtp
    // subkey.
    return {
        {"Settings", "Anim", false, run(&RunSettings::Anim)},
        {"Settings", "Sound", false, run(&RunSettings::Sound)},
        {"Settings", "PgEnd", false, run(&RunSettings::PgEnd)},
        {"Settings", "WinEnd", false, run(&RunSettings::WinEnd)},
        {"Settings", "WinLogoff", false, run(&RunSettings::WinLogoff)},
        {"Settings", "HardOff", false, run(&RunSettings::HardOff)},
        {"Settings", "BootBackup", false, run(&RunSettings::BootBackup)},
        {"Settings", "Progress", true, run(&RunSettings::Progress)},
        {"Settings", "BeforeDelChk", true, run(&RunSettings::BeforeDelChk)},
        {"Settings", "Easylog", true, run(&RunSettings::Easylog)},
        {"Settings\\Smtp", "send_mail", false, run(&RunSettings::send_mail)},
        {"Settings", "TrayHint", true, run(&RunSettings::TrayHint)},
        {"Settings", "TrayHintError", false, run(&RunSettings::TrayHintError)},
        {"Settings", "DigChk", true, close(&CloseSettings::DigChk)},
        {"Settings", "BootBackup", false, close(&CloseSettings::BootBackup)},
        {"Settings", "WinEnd", false, close(&CloseSettings::WinEnd)},
        {"Settings", "HardOff", false, close(&CloseSettings::HardOff)},
        {"Settings", "BootAnim", true, close(&CloseSettings::BootAnim)},
        {"Settings", "BootAnim_ALPHA", true, close(&CloseSettings::BootAnim_ALPHA)},
        {"Settings", "AutoBackup", false, activation(&ActivationSettings::AutoBackup)},
        {"Settings", "AccTime", false, activation(&ActivationSettings::AccTime)},
        {"Settings", "AutoPat", true, activation(&ActivationSettings::AutoPat)},
        {"Settings", "BootAnim", true, activation(&ActivationSettings::BootAnim)},
        {"Settings", "BootAnim_ALPHA", true, activation(&ActivationSettings::BootAnim_ALPHA)},
        {"Settings", "Buff_flg", false, activation(&ActivationSettings::Buff_flg)},
        {"Settings", "Boot", false, start(&StartupSettings::Boot)},
        {"Settings", "BootBackup", false, start(&StartupSettings::BootBackup)},
        {"Settings", "AutoBackup", false, start(&StartupSettings::AutoBackup)},
        {"Settings", "RBTproNow", false, start(&StartupSettings::RBTproNow)},
        {"Settings", "Nof", true, start(&StartupSettings::Nof)},
        {"Settings", "AutoPat", true, start(&StartupSettings::AutoPat)},
        {"Settings", "AccTime", false, start(&StartupSettings::AccTime)},
        {"Settings", "GetCliplog", false, start(&StartupSettings::GetCliplog)},
        {"Settings", "RBCnow", true, start(&StartupSettings::RBCnow)},
        {"Settings", "RBCproNow", false, start(&StartupSettings::RBCproNow)},
        {"Settings", "Bootpatfile", false, start(&StartupSettings::Bootpatfile)},
        {"Settings", "security", false, start(&StartupSettings::security)},
        {"Settings", "lastpattern", false, start(&StartupSettings::lastpattern)},
    };
}

}  // namespace

using MainWindowSettingsTest = StoreFixture;

// Each flag of the run, close, activation and start-up readers gives its default when missing
// and follows its own value, and no other value moves it.
TEST_F(MainWindowSettingsTest, EachReaderFlagFollowsItsOwnValue) {
    const std::vector<Flag> flags = ReaderFlags();
    // With an empty store, each field gives its missing value.
    for (const Flag& flag : flags) {
        EXPECT_EQ(flag.read(store()), flag.missing) << flag.name;
    }
    for (const Flag& changed : flags) {
        SCOPED_TRACE(changed.name);
        // Writing the opposite of the default must move this field and every field sharing its key
        // and name, and no other.
        ASSERT_TRUE(store().WriteBool(changed.key, changed.name, !changed.missing).ok());
        for (const Flag& flag : flags) {
            const bool same = flag.key == changed.key && flag.name == changed.name;
            // same != missing gives the flipped default for matching fields and the default for
            // all the rest.
            EXPECT_EQ(flag.read(store()), same != flag.missing) << flag.name;
        }
        // The default is written back rather than removed, so later rounds read a stored value
        // equal to the default.
        ASSERT_TRUE(store().WriteBool(changed.key, changed.name, changed.missing).ok());
    }
}

TEST_F(MainWindowSettingsTest, ReaderTextsMissingAndStored) {
    startup::StartupSettings start = startup::ReadStartupSettings(store(), kFolder);
    EXPECT_EQ(start.RegH, "0");
    EXPECT_EQ(start.RegM, "0");
    // The default pattern file is kFolder followed by Default.hxp.
    EXPECT_EQ(start.PatFile, "/opt/hx2000/Default.hxp");
    EXPECT_EQ(start.GetEdtCliplog, "HX2000Clp");
    EXPECT_EQ(ReadRunSettings(store()).WavFile, "");

    SettingsChanges changes;
    changes.WriteText("Settings", "RegH", "21")
        .WriteText("Settings", "RegM", "05")
        .WriteText("Settings", "PatFile", "/data/仕事.hxp")
        .WriteText("Settings", "GetEdtCliplog", "履歴")
        .WriteText("Settings", "WavFile", "/音/終了.wav");
    ASSERT_TRUE(store().Apply(changes).ok());
    start = startup::ReadStartupSettings(store(), kFolder);
    EXPECT_EQ(start.RegH, "21");
    EXPECT_EQ(start.RegM, "05");
    EXPECT_EQ(start.PatFile, "/data/仕事.hxp");
    EXPECT_EQ(start.GetEdtCliplog, "履歴");
    EXPECT_EQ(ReadRunSettings(store()).WavFile, "/音/終了.wav");
    // ClockRunTime joins the stored hour and minute with a colon.
    EXPECT_EQ(ReadActivationSettings(store()).ClockRunTime(), "21:05");
}

TEST_F(MainWindowSettingsTest, ActivationDefaultsAndTheClockTime) {
    ActivationSettings s = ReadActivationSettings(store());
    EXPECT_FALSE(s.AutoBackup);
    EXPECT_TRUE(s.AutoPat);
    EXPECT_TRUE(s.BootAnim);
    EXPECT_TRUE(s.BootAnim_ALPHA);
    EXPECT_FALSE(s.Buff_flg);
    // A missing hour and minute give 0 each, hence 0:0.
    EXPECT_EQ(s.ClockRunTime(), "0:0");
    ASSERT_TRUE(store().WriteText("Settings", "RegH", "7").ok());
    ASSERT_TRUE(store().WriteText("Settings", "RegM", "05").ok());
    ASSERT_TRUE(store().WriteText("Settings", "Buff_IDX", "abc").ok());
    s = ReadActivationSettings(store());
    // The texts are joined as stored: the hour gets no padding and the minute keeps its zero.
    EXPECT_EQ(s.ClockRunTime(), "7:05");
    EXPECT_EQ(s.Buff_IDX, "abc") << "the index is handed on as stored, for its rule to judge";
}

TEST_F(MainWindowSettingsTest, LayoutRoundTripsAndWritesThePatternOnlyWhenGiven) {
    using namespace layout;
    const WindowLayout defaults = ReadWindowLayout(store());
    // Missing values give fixed sizes, and the tool bar place stays empty.
    EXPECT_EQ(defaults.MainHeight, 567);
    EXPECT_EQ(defaults.MainWidth, 700);
    EXPECT_EQ(defaults.Column[14], 110);
    EXPECT_FALSE(defaults.toolBarTop);
    EXPECT_FALSE(defaults.toolBarLeft);

    WindowLayout layout;
    // A negative left edge must round trip as it is.
    layout.MainLeft = -20;
    layout.MainWidth = 1024;
    layout.Column[3] = 99;
    layout.toolBarTop = 5;
    layout.toolBarLeft = 7;
    // Passing a path also stores it as PatFile under Settings.
    WriteWindowLayout(store(), layout, "/data/仕事.hxp");
    WindowLayout read = ReadWindowLayout(store());
    EXPECT_EQ(read.MainLeft, -20);
    EXPECT_EQ(read.MainWidth, 1024);
    EXPECT_EQ(read.Column, layout.Column);
    EXPECT_EQ(read.toolBarTop, 5);
    EXPECT_EQ(read.toolBarLeft, 7);
    EXPECT_EQ(store().ReadText("Settings", "PatFile", ""), "/data/仕事.hxp");

    layout.MainWidth = 640;
    // nullopt leaves the stored PatFile as it was.
    WriteWindowLayout(store(), layout, std::nullopt);
    EXPECT_EQ(ReadWindowLayout(store()).MainWidth, 640);
    EXPECT_EQ(store().ReadText("Settings", "PatFile", ""), "/data/仕事.hxp");
}

// The tool bar's two direct values are one group: a missing first one leaves both out.
TEST_F(MainWindowSettingsTest, LayoutToolBarPlaceIsOneGroup) {
    struct Case {
        const char* values;
        std::optional<int> top, left;
    };
    // Top alone is kept. Left without top, or top stored as text rather than a dword, gives
    // neither.
    const Case cases[] = {
        {"\"MTBar1Top\"=dword:00000003\r\n\"MTBar1Left\"=dword:00000004\r\n", 3, 4},
        {"\"MTBar1Top\"=dword:00000003\r\n", 3, std::nullopt},
        {"\"MTBar1Left\"=dword:00000004\r\n", std::nullopt, std::nullopt},
        {"\"MTBar1Top\"=\"3\"\r\n\"MTBar1Left\"=dword:00000004\r\n", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        // PutStore replaces the store's whole text. MainWidth is stored as text and still reads as
        // 800.
        PutStore(
            std::string("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Window]"
                        "\r\n\"MainWidth\"=\"800\"\r\n") +
            c.values + "\r\n");
        const layout::WindowLayout read = layout::ReadWindowLayout(store());
        EXPECT_EQ(read.MainWidth, 800);
        EXPECT_EQ(read.toolBarTop, c.top);
        EXPECT_EQ(read.toolBarLeft, c.left);
    }
}

// A style group is read whole or not at all; system colours stay the stored values.
TEST_F(MainWindowSettingsTest, StyleGroupIsReadWholeOrNotAtAll) {
    using namespace panestyle;
    // An empty store has no pane group.
    EXPECT_FALSE(ReadStyleGroup(store(), kPane));

    // Colours, size, font name and style are compared exactly as given.
    const StoredStyle pane{0xFF00000F, 0x00FF0000, 12, "ＭＳ 明朝", "[fsBold]"};
    const StoredStyle lists{0x00FFFFFF, 0xFF000008, 9, "Sans", "[]"};
    SettingsChanges changes;
    AddStyleGroupChanges(pane, kPane, changes);
    AddStyleGroupChanges(lists, kLists, changes);
    ASSERT_TRUE(store().Apply(changes).ok());
    // Both groups go in through one Apply, and each reads back with all five fields equal.
    for (auto [group, expected] : {std::pair{kPane, pane}, std::pair{kLists, lists}}) {
        const std::optional<StoredStyle> read = ReadStyleGroup(store(), group);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->backColour, expected.backColour);
        EXPECT_EQ(read->fontColour, expected.fontColour);
        EXPECT_EQ(read->fontSize, expected.fontSize);
        EXPECT_EQ(read->fontName, expected.fontName);
        EXPECT_EQ(read->fontStyle, expected.fontStyle);
    }

    // A size stored as text fails the pane's group; the lists' group stands.
    ASSERT_TRUE(store().WriteText("logWin", "logFontSize", "12").ok());
    // The pane group's font size lives under logWin as logFontSize, so one value of the wrong type
    // fails the whole group.
    EXPECT_FALSE(ReadStyleGroup(store(), kPane));
    EXPECT_TRUE(ReadStyleGroup(store(), kLists));
}

}  // namespace hx::common
