#pragma once

#include <optional>
#include <string>

#include "common/settings/ProgramSettings.h"
#include "common/settings/SettingDef.h"

// The version dialog's update check: where it asks, through which proxy, and the maker's
// web page.
namespace hx::common {
class SettingsStore;
}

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

// A proxy the user configured; an empty user means no proxy authentication.
struct HttpProxy {
    std::string host;
    int port = 8080;
    std::string user;
    std::string password;
    // The stored password did not open under this user's key: nothing may go through the proxy
    // with `password` (empty) in its place.
    bool passwordUnreadable = false;
};

// What the version dialog reads from section `Settings` when it opens.
struct UpdateSettings {
    std::optional<HttpProxy> proxy;  // only when `proxy` is on
    std::string updateHost;          // `UpdateHost`: host[:port] of the version file
    std::string homePage;            // `HomePage`: the maker's web page
};

UpdateSettings ReadUpdateSettings(const SettingsStore& store);

}  // namespace hx::common::proxy
