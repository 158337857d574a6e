#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sqltool/DatabaseEntry.h"

// The one-line T-SQL "BACKUP DATABASE" statement of each database entry, for the SQL client.
// The name stands in brackets with "]" doubled, the target and the backup-set name in string
// literals with "'" doubled, so no name or path can end its quoting. An entry holding a
// control character (possible through a hand-edited list file) gets an empty statement:
// nothing is built for it and the run skips it.
namespace hx::sqltool {

using Clock = std::function<std::time_t()>;

enum class StatementUse {
    Run,      // what the run hands the client
    Preview,  // what the preview shows: a disk target as a Unicode literal ("DISK = N'")
};

// The statement of one entry, with `target` in place of the entry's own.
std::string BuildBackupStatement(const DatabaseEntry& entry, std::string_view target,
                                 StatementUse use = StatementUse::Run);
inline std::string BuildBackupStatement(const DatabaseEntry& entry,
                                        StatementUse use = StatementUse::Run) {
    return BuildBackupStatement(entry, entry.target, use);
}

// One statement per entry, checked or not, in list order: position i belongs to entry i.
std::vector<std::string> BuildBackupStatements(const DatabaseList& entries);

// The same with each target followed by "_" + customer + "_" + the time the clock gives as
// that entry's statement is built (tape devices too). A customer name with a control
// character gives empty statements.
std::vector<std::string> BuildCustomerBackupStatements(const DatabaseList& entries,
                                                       std::string_view customer, const Clock& now);

}  // namespace hx::sqltool
