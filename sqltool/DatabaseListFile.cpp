#include "sqltool/DatabaseListFile.h"

#include <cerrno>

#include "common/pattern/Pattern.h"
#include "common/pattern/ProgramFiles.h"
#include "platform/TextFile.h"

namespace hx::sqltool {

namespace {

Result<DatabaseList> Parse(const std::vector<std::string>& lines) {
    DatabaseList entries;
    std::size_t at = 0;
    auto next = [&]() -> std::string { return at < lines.size() ? lines[at++] : std::string(); };
    std::string flag = next();
    while (at < lines.size() && !lines[at].empty()) {
        DatabaseEntry entry;
        entry.checked = common::IsTrueText(flag);
        entry.name = next();
        entry.media = next();
        entry.target = next();
        entry.outputState = next();
        entry.tapeRewind = next();
        entry.expiryCheck = next();
        entries.push_back(std::move(entry));
        flag = next();
    }
    return entries;
}

}  // namespace

Result<DatabaseList> ReadDatabaseList(const std::string& path) {
    auto text = platform::ReadTextFile(path);
    if (!text.ok() && text.error() == ENOENT) {
        if (Status made = common::CreateFileIfMissing(path); !made) return made;
        text = platform::ReadTextFile(path);
    }
    if (!text.ok()) return text.status();
    return Parse(text->lines);
}

Status WriteDatabaseList(const std::string& path, const DatabaseList& entries) {
    std::vector<std::string> lines;
    lines.reserve(entries.size() * 7);
    for (const DatabaseEntry& entry : entries) {
        lines.emplace_back(common::TrueFalseText(entry.checked));
        lines.push_back(entry.name);
        lines.push_back(entry.media);
        lines.push_back(entry.target);
        lines.push_back(entry.outputState);
        lines.push_back(entry.tapeRewind);
        lines.push_back(entry.expiryCheck);
    }
    return platform::WriteTextFile(path, lines).status();
}

}  // namespace hx::sqltool
