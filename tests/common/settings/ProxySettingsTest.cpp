/*
 * Checks how the updater's proxy settings come from the stored texts: a proxy is used only when
 * proxy is "1", the port is parsed strictly with 8080 as the fallback, and the user and password
 * are passed on only when the user is not blank.
 */
#include <gtest/gtest.h>

#include "common/settings/ProxySettings.h"
#include "common/settings/SettingsStore.h"
#include "tests/common/settings/StoreFixture.h"

namespace hx::common {

using ProxySettingsTest = StoreFixture;

TEST_F(ProxySettingsTest, ProxyOnlyWhenOnWithPortAndCredentialsAsStored) {
    const struct {
        const char *proxy, *port, *user;
        bool used;
        int expectedPort;
        const char* expectedUser;
    } cases[] = {
        {"0", "3128", "taro", false, 0, ""},
        {"1", "3128", "taro", true, 3128, "taro"},
        {"1", "", "taro", true, 8080, "taro"},
        {"1", "31x8", " ", true, 8080, ""},
        {"1", " 3128", " taro ", true, 8080, " taro "},
        {"1", "3128", "\t\u3000 ", true, 3128, ""},
        {"1", "3128", "\u3000taro", true, 3128, "\u3000taro"},
    };
    // Each case rewrites all five values, so nothing carries over from the case before.
    for (const auto& c : cases) {
        ASSERT_TRUE(store().WriteText(kSettingsKey, "proxy", c.proxy).ok());
        ASSERT_TRUE(store().WriteText(kSettingsKey, "proxy_address", "cache.example").ok());
        ASSERT_TRUE(store().WriteText(kSettingsKey, "proxy_port", c.port).ok());
        ASSERT_TRUE(store().WriteText(kSettingsKey, "proxy_user", c.user).ok());
        ASSERT_TRUE(store().WriteText(kSettingsKey, "proxy_pass", "pa ss").ok());
        const proxy::UpdateSettings read = proxy::ReadUpdateSettings(store());
        ASSERT_EQ(read.proxy.has_value(), c.used) << c.port << c.user;
        if (!c.used) continue;
        EXPECT_EQ(read.proxy->host, "cache.example");
        // An empty port, one with a letter in it, and one with a leading space all fall back to
        // 8080.
        EXPECT_EQ(read.proxy->port, c.expectedPort) << c.port;
        // A user of only spaces, tabs or ideographic spaces becomes empty; any other user is kept
        // with its spaces.
        EXPECT_EQ(read.proxy->user, c.expectedUser);
        // The password comes along only with a user, so a blank user drops both.
        EXPECT_EQ(read.proxy->password, *c.expectedUser ? "pa ss" : "");
    }
}

}  // namespace hx::common
