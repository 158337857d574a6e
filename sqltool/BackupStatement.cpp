#include "sqltool/BackupStatement.h"

#include "engine/listtext/ReportTexts.h"

namespace hx::sqltool {

namespace {

// UTF-8 never uses an ASCII byte inside a multibyte character, so doubling works per byte
// and a Japanese character is never taken for a bracket or a quote.
std::string Doubled(std::string_view text, char mark) {
    std::string out;
    out.reserve(text.size() + 2);
    for (char c : text) {
        out += c;
        if (c == mark) out += c;
    }
    return out;
}

}  // namespace

std::string BuildBackupStatement(const DatabaseEntry& entry, std::string_view target,
                                 StatementUse use) {
    for (std::string_view text :
         {std::string_view(entry.name), target, std::string_view(entry.media),
          std::string_view(entry.outputState), std::string_view(entry.tapeRewind),
          std::string_view(entry.expiryCheck)}) {
        if (HasControlCharacter(text)) return {};
    }
    std::string sql = "BACKUP DATABASE [" + Doubled(entry.name, ']') + "] TO ";
    if (entry.media == kMediaDisk) {
        sql += use == StatementUse::Preview ? "DISK = N" : "DISK = ";
    } else {
        sql += "TAPE = ";
    }
    sql += "'" + Doubled(target, '\'') + "'";
    sql += " WITH ";
    if (entry.outputState == kOverwriteMedia) sql += "INIT ,";
    if (entry.outputState == kAppendToMedia) sql += "NOINIT ,";
    if (entry.tapeRewind == kYes) sql += " UNLOAD , ";
    if (entry.tapeRewind == kNo) sql += " NOUNLOAD , ";
    sql += "NAME = N'" + Doubled(entry.name, '\'') + " バックアップ', ";
    if (entry.expiryCheck == kYes) sql += "NOSKIP,  STATS = 10,  NOFORMAT";
    if (entry.expiryCheck == kNo) sql += "SKIP,  STATS = 10,  NOFORMAT";
    return sql;
}

std::vector<std::string> BuildBackupStatements(const DatabaseList& entries) {
    std::vector<std::string> statements;
    statements.reserve(entries.size());
    for (const DatabaseEntry& entry : entries)
        statements.push_back(BuildBackupStatement(entry));
    return statements;
}

std::vector<std::string> BuildCustomerBackupStatements(const DatabaseList& entries,
                                                       std::string_view customer,
                                                       const Clock& now) {
    std::vector<std::string> statements;
    statements.reserve(entries.size());
    for (const DatabaseEntry& entry : entries) {
        // The whole target is composed first and quoted once, so a "'" in the customer name
        // is doubled like any other.
        const std::string target =
            entry.target + "_" + std::string(customer) + "_" + engine::LogTimeText(now());
        statements.push_back(BuildBackupStatement(entry, target));
    }
    return statements;
}

}  // namespace hx::sqltool
