#include "common/settings/ProxySettings.h"

#include <array>
#include <string_view>

#include "common/settings/DecimalText.h"
#include "common/settings/HomePage.h"
#include "common/settings/SettingsStore.h"

namespace hx::common::proxy {

namespace {

// True when the UTF-8 text is empty or only white space, the Unicode separators included (a
// user name of ideographic spaces is no user). A byte that is no such character, a damaged
// sequence included, is not white space.
bool IsBlank(std::string_view text) {
    static constexpr std::array<std::string_view, 19> kWideSpaces{
        "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
        "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
        "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
        "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.front());
        if (c == ' ' || (c >= '\t' && c <= '\r')) {
            text.remove_prefix(1);
            continue;
        }
        std::size_t skipped = 0;
        for (std::string_view space : kWideSpaces)
            if (text.starts_with(space)) skipped = space.size();
        if (skipped == 0) return false;
        text.remove_prefix(skipped);
    }
    return true;
}

}  // namespace

UpdateSettings ReadUpdateSettings(const SettingsStore& store) {
    UpdateSettings settings;
    settings.updateHost = store.ReadText(kUpdateHost, kDefaultUpdateHost);
    settings.homePage = ReadHomePage(store);
    if (!store.ReadBool(kProxy, false)) return settings;
    HttpProxy proxy;
    proxy.host = store.ReadText(kProxyAddress, "");
    std::optional<std::int32_t> port = ParseDecimalInt32(store.ReadText(kProxyPort, ""));
    proxy.port = port && *port > 0 && *port <= 65535 ? *port : 8080;
    const std::string user = store.ReadText(kProxyUser, "");
    if (!IsBlank(user)) {
        proxy.user = user;
        const StoredSecret password = store.ReadSecret(kProxyPass, "");
        proxy.password = password.plain();
        proxy.passwordUnreadable = !password.readable();
    }
    settings.proxy = proxy;
    return settings;
}

}  // namespace hx::common::proxy
