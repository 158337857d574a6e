#pragma once

#include <string>

namespace hx::common {

class SettingsStore;

// The maker's web page that the version dialogs of both programs open: `HomePage` of section
// `Settings`, or `kDefaultHomePage` until the user sets one.
std::string ReadHomePage(const SettingsStore& store);

}  // namespace hx::common
