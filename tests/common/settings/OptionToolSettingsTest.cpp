/*
 * Checks that loading the SQL tool's window settings stops taking integers at the first one
 * missing from the key, still reads the texts after it, and that saving what was loaded writes the
 * login and client path back.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/settings/OptionToolSettings.h"
#include "common/settings/SettingsStore.h"
#include "tests/common/settings/StoreFixture.h"

namespace hx::common {

using OptionToolSettingsTest = StoreFixture;

TEST_F(OptionToolSettingsTest, AMissingIntegerEndsTheIntegersButNotTheTexts) {
    PutStore(
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Window\\Sql]\r\n"
        "\"Column(0)\"=dword:00000064\r\n\"Column(1)\"=dword:00000050\r\n"
        "\"Column(2)\"=dword:00000082\r\n\"Column(3)\"=dword:00000046\r\n"
        "\"SqlToolTop\"=dword:00000021\r\n\"SqlToolLeft\"=dword:00000007\r\n"
        "\"User_name\"=\"sa\"\r\n\"User_isql\"=\"/bin/sqlcmd\"\r\n\r\n");
    optiontool::SqlToolSettings defaults;
    defaults.height = 300;
    defaults.width = 400;
    // The stored dwords give SqlToolTop 0x21 = 33 and SqlToolLeft 0x07 = 7, but SqlToolHeight is
    // absent. So top takes 33, while height and width keep the defaults set here, and left keeps
    // the settings type's own default of 430 instead of the stored 7.
    const optiontool::SqlToolSettings read = optiontool::LoadSqlToolSettings(store(), defaults);
    EXPECT_EQ(read.top, 33);
    EXPECT_EQ(read.height, 300);
    EXPECT_EQ(read.left, 430) << "after the missing height the left keeps its default";
    EXPECT_EQ(read.width, 400);
    EXPECT_EQ(read.login, "sa");
    EXPECT_EQ(read.client, "/bin/sqlcmd");
    // No User_pass is stored, so the password reads as empty text.
    EXPECT_EQ(read.password, "");

    // So the next save keeps the login and the client path.
    ASSERT_TRUE(optiontool::SaveSqlToolSettings(store(), read).ok());
    EXPECT_EQ(*store().OpenKey(kSqlWindowKey).ReadText("User_name"), "sa");
    EXPECT_EQ(*store().OpenKey(kSqlWindowKey).ReadText("User_isql"), "/bin/sqlcmd");
}

}  // namespace hx::common
