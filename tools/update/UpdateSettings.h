#pragma once

#include <optional>
#include <string>

#include "tools/update/HttpClient.h"

namespace hx::common {
class SettingsStore;
}

namespace hx::tools {

// What the version dialog reads from section `Settings` when it opens.
struct UpdateSettings {
    std::optional<HttpProxy> proxy;  // only when `proxy` is on
    std::string updateHost;          // `UpdateHost`: host[:port] of the version file
    std::string homePage;            // `HomePage`: the maker's web page
};

UpdateSettings ReadUpdateSettings(const common::SettingsStore& store);

}  // namespace hx::tools
