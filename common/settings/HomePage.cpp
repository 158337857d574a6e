/*
 * Reads the home page from its stored text, falling back to kDefaultHomePage when none is stored.
 */
#include "common/settings/HomePage.h"

#include "common/settings/ProgramSettings.h"
#include "common/settings/ProxySettings.h"
#include "common/settings/SettingsStore.h"

namespace hx::common {

std::string ReadHomePage(const SettingsStore& store) {
    return store.ReadText(proxy::kHomePage, kDefaultHomePage);
}

}  // namespace hx::common
