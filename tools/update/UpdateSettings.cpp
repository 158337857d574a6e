#include "tools/update/UpdateSettings.h"

#include <QString>

#include "common/settings/DecimalText.h"
#include "common/settings/HomePage.h"
#include "common/settings/ProgramSettings.h"
#include "common/settings/SettingsStore.h"

namespace hx::tools {

UpdateSettings ReadUpdateSettings(const common::SettingsStore& store) {
    using common::kSettingsKey;
    UpdateSettings settings;
    settings.updateHost = store.ReadText(kSettingsKey, "UpdateHost", common::kDefaultUpdateHost);
    settings.homePage = common::ReadHomePage(store);
    if (!store.ReadBool(kSettingsKey, "proxy", false)) return settings;
    HttpProxy proxy;
    proxy.host = store.ReadText(kSettingsKey, "proxy_address", "");
    std::optional<std::int32_t> port =
        common::ParseDecimalInt32(store.ReadText(kSettingsKey, "proxy_port", ""));
    proxy.port = port && *port > 0 && *port <= 65535 ? *port : 8080;
    const std::string user = store.ReadText(kSettingsKey, "proxy_user", "");
    if (!QString::fromStdString(user).trimmed().isEmpty()) {
        proxy.user = user;
        proxy.password = store.ReadText(kSettingsKey, "proxy_pass", "");
    }
    settings.proxy = proxy;
    return settings;
}

}  // namespace hx::tools
