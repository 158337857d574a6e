#include "common/settings/HomePage.h"

#include "common/settings/ProgramSettings.h"
#include "common/settings/SettingsStore.h"

namespace hx::common {

std::string ReadHomePage(const SettingsStore& store) {
    return store.ReadText(kSettingsKey, "HomePage", kDefaultHomePage);
}

}  // namespace hx::common
