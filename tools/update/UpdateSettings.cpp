/*
 * Reads the version dialog's settings: the update host with its default, the home page, and a
 * proxy only when the proxy switch is on.
 */
#include "tools/update/UpdateSettings.h"

#include <QString>

#include "common/settings/DecimalText.h"
#include "common/settings/HomePage.h"
#include "common/settings/ProgramSettings.h"
#include "common/settings/ProxySettings.h"
#include "common/settings/SettingsStore.h"

namespace hx::tools {

UpdateSettings ReadUpdateSettings(const common::SettingsStore& store) {
    UpdateSettings settings;
    settings.updateHost = store.ReadText(common::proxy::kUpdateHost, common::kDefaultUpdateHost);
    settings.homePage = common::ReadHomePage(store);
    if (!store.ReadBool(common::proxy::kProxy, false)) return settings;
    HttpProxy proxy;
    proxy.host = store.ReadText(common::proxy::kProxyAddress, "");
    std::optional<std::int32_t> port =
        common::ParseDecimalInt32(store.ReadText(common::proxy::kProxyPort, ""));
    // A missing, non-decimal or out-of-range port falls back to 8080; "0" and "70000" both give
    // 8080.
    proxy.port = port && *port > 0 && *port <= 65535 ? *port : 8080;
    const std::string user = store.ReadText(common::proxy::kProxyUser, "");
    // A user of only spaces counts as none, so no password is read; a real user is kept untrimmed.
    if (!QString::fromStdString(user).trimmed().isEmpty()) {
        proxy.user = user;
        proxy.password = store.ReadText(common::proxy::kProxyPass, "");
    }
    settings.proxy = proxy;
    return settings;
}

}  // namespace hx::tools
