#include <gtest/gtest.h>

#include <string>

#include "common/settings/ActivationSettings.h"
#include "common/settings/SettingsStore.h"
#include "tests/common/settings/StoreFixture.h"

namespace hx::common {

using MainWindowSettingsTest = StoreFixture;

TEST_F(MainWindowSettingsTest, ActivationDefaultsAndTheClockTime) {
    ActivationSettings s = ReadActivationSettings(store());
    EXPECT_FALSE(s.AutoBackup);
    EXPECT_TRUE(s.AutoPat);
    EXPECT_TRUE(s.BootAnim);
    EXPECT_TRUE(s.BootAnim_ALPHA);
    EXPECT_FALSE(s.Buff_flg);
    EXPECT_EQ(s.ClockRunTime(), "0:0");
    ASSERT_TRUE(store().WriteText("Settings", "RegH", "7").ok());
    ASSERT_TRUE(store().WriteText("Settings", "RegM", "05").ok());
    ASSERT_TRUE(store().WriteText("Settings", "Buff_IDX", "abc").ok());
    s = ReadActivationSettings(store());
    EXPECT_EQ(s.ClockRunTime(), "7:05");
    EXPECT_EQ(s.Buff_IDX, "abc") << "the index is handed on as stored, for its rule to judge";
}

}  // namespace hx::common
