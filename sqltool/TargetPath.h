#pragma once

#include <string>
#include <string_view>

// Backup targets are paths on the database server, which may be a Windows or a Linux machine:
// they are kept as typed. A folder that begins with "/" is a POSIX path and uses "/"; any
// other is a Windows path and uses "\", where a folder of at most three characters ("C:\")
// is a drive root that takes the file name directly.
namespace hx::sqltool {

struct TargetParts {
    std::string folder;
    std::string file;
    bool operator==(const TargetParts&) const = default;
};

// "C:\" + "db.bak" gives "C:\db.bak", "D:\bak" gives "D:\bak\db.bak", "D:\bak\" gives
// "D:\bak\\db.bak"; "/" + "db.bak" gives "/db.bak", "/bk" gives "/bk/db.bak".
std::string JoinTarget(std::string_view folder, std::string_view file);

// The inverse for a disk entry's target: the folder keeps its closing separator only when it
// is a root ("C:\", "/"), so a split target joins back to itself.
TargetParts SplitTarget(std::string_view target);

}  // namespace hx::sqltool
