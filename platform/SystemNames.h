#pragma once

#include <cstddef>
#include <string>

namespace hx::platform {

// Names longer than this, with their closing zero, are not read: callers show them as empty.
inline constexpr std::size_t kNameBufferSize = 128;

// The machine's host name; empty when it cannot be read or does not fit.
std::string ComputerName();

// The account name of the effective user; empty when it cannot be read or does not fit.
std::string UserName();

// $HOME when it is an absolute path, else the account's home folder from the user database,
// else "/".
std::string HomeFolder();

// $HOME when it is set but no absolute path, else empty. The programs refuse such a value
// rather than guess.
std::string RelativeHome();

}  // namespace hx::platform
