#pragma once

#include "common/settings/SettingDef.h"

// The version dialog's update check: where it asks, through which proxy, and the maker's
// web page.
namespace hx::common::proxy {

// The proxy of the update check.
inline constexpr SettingDef kProxy = BoolSetting(kSettingsKey, "Proxy", false);
inline constexpr SettingDef kProxyAddress = TextSetting(kSettingsKey, "proxy_address", "");
inline constexpr SettingDef kProxyPort = TextSetting(kSettingsKey, "proxy_port", "8080");
inline constexpr SettingDef kProxyUser = TextSetting(kSettingsKey, "proxy_user", "");
inline constexpr SettingDef kProxyPass = TextSetting(kSettingsKey, "proxy_pass", "").Protected();
inline constexpr SettingDef kUpdateHost =
    TextSetting(kSettingsKey, "UpdateHost", kDefaultUpdateHost);
inline constexpr SettingDef kHomePage = TextSetting(kSettingsKey, "HomePage", kDefaultHomePage);

}  // namespace hx::common::proxy
