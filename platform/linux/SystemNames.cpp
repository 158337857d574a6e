#include "platform/SystemNames.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace hx::platform {

std::string ComputerName() {
    char name[kNameBufferSize] = {};
    // A name that is cut off is not null-terminated within the buffer, or fills it.
    if (::gethostname(name, sizeof name) != 0 || name[sizeof name - 1] != '\0' ||
        std::strlen(name) + 1 >= sizeof name) {
        return {};
    }
    return name;
}

std::string UserName() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_name) {
        return {};
    }
    std::string name = found->pw_name;
    return name.size() + 1 > kNameBufferSize ? std::string() : name;
}

std::string HomeFolder() {
    // A relative value would put the user's files beneath whatever folder the program was
    // started in.
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid());
        entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return entry->pw_dir;
    return "/";
}

std::string RelativeHome() {
    const char* home = std::getenv("HOME");
    return home && *home && home[0] != '/' ? home : std::string();
}

}  // namespace hx::platform
