#include "common/paths/DataFolder.h"

#include <cstdlib>

#include "common/settings/PrivateFolder.h"
#include "platform/FileInfo.h"
#include "platform/SystemNames.h"

namespace hx::common {

std::string ProgramFolder() {
    std::string base;
    // The XDG rules ignore a relative value: it would depend on the current folder.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') {
        base = data;
    } else {
        base = platform::HomeFolder();
        if (base.empty() || base.back() != '/') base += '/';
        base += ".local/share";
    }
    if (base.back() != '/') base += '/';
    return base + "hx2000/";
}

Status MakeProgramFolder() {
    std::string folder = ProgramFolder();
    folder.pop_back();
    if (Status made = MakePrivateFolder(folder); !made) return made;
    return platform::StatFolder(folder).status();
}

}  // namespace hx::common
