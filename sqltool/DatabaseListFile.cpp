#include "sqltool/DatabaseListFile.h"

#include <cerrno>

#include "common/pattern/Pattern.h"
#include "platform/FileEntries.h"
#include "platform/MoveAside.h"
#include "platform/TextFile.h"

namespace hx::sqltool {

namespace {

Result<DatabaseList> Parse(std::vector<std::string> lines) {
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    DatabaseList entries;
    std::size_t at = 0;
    auto next = [&]() -> std::string { return at < lines.size() ? lines[at++] : std::string(); };
    // An entry is there when a line follows its flag line. A last line alone is no entry; when
    // it is more than a flag, the next save would lose it: the list is not read whole.
    if (lines.size() % 7 == 1 && lines.back() != common::TrueFalseText(true) &&
        lines.back() != common::TrueFalseText(false)) {
        return Result<DatabaseList>::Error(EBADMSG);
    }
    while (at + 1 < lines.size()) {
        DatabaseEntry entry;
        entry.checked = common::IsTrueText(next());
        entry.name = next();
        entry.media = next();
        entry.target = next();
        entry.outputState = next();
        entry.tapeRewind = next();
        entry.expiryCheck = next();
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

Result<DatabaseList> ReadDatabaseList(const std::string& path) {
    auto text = platform::ReadTextFile(path);
    if (!text.ok() && text.error() == ENOENT) {
        if (Status made = platform::CreateFileIfMissing(path); !made) return made;
        text = platform::ReadTextFile(path);
    }
    if (!text.ok()) return text.status();
    return Parse(std::move(text->lines));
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

Result<std::string> SetAsideDatabaseList(const std::string& path) {
    return platform::MoveAside(path, path + ".bak");
}

}  // namespace hx::sqltool
