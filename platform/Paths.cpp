#include "platform/Paths.h"

#include <vector>

#include "platform/DisplayText.h"

namespace hx::platform {

bool IsNetworkPath(std::string_view path) {
    // "//host/..." but not "///...", which POSIX reads as the local root.
    return path.size() > 2 && path[0] == kSep && path[1] == kSep && path[2] != kSep;
}

bool IsPassablePath(std::string_view path) {
    return path.find('\0') == std::string_view::npos;
}

std::string StripRoot(std::string_view path) {
    // A local path loses its "/", a network path its "//". Any further leading "/" goes too,
    // so the result can always be appended to another root.
    const std::size_t start = path.find_first_not_of(kSep);
    return start == std::string_view::npos ? std::string() : std::string(path.substr(start));
}

bool IsRoot(std::string_view path) {
    return path.size() == 1 && path[0] == kSep;
}

std::string WithTrailingSep(std::string_view path) {
    std::string result(path);
    if (result.empty() || result.back() != kSep) result += kSep;
    return result;
}

std::string WithoutTrailingSep(std::string_view path) {
    const std::size_t end = path.find_last_not_of(kSep);
    if (end == std::string_view::npos) return path.empty() ? std::string() : std::string(1, kSep);
    return std::string(path.substr(0, end + 1));
}

std::string ParentWithSep(std::string_view path) {
    const std::size_t last = path.rfind(kSep);
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::string FileNameOf(std::string_view path) {
    const std::size_t last = path.rfind(kSep);
    return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string FileExtOf(std::string_view path) {
    // From the last "." of the last name on, so ".bashrc" is all extension, as the backup
    // format's extension filter has always read it.
    const std::string name = FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string DisplayPath(std::string_view path) {
    return DisplayText(path);
}

std::string LexicallyNormal(std::string_view path) {
    const bool network = IsNetworkPath(path);
    const bool absolute = !path.empty() && path.front() == kSep;
    const bool trailing = path.size() > 1 && path.back() == kSep;
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(kSep, start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..") {
                parts.pop_back();
            } else if (!absolute) {
                parts.push_back(part);
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result = network ? "//" : absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) result += kSep;
        result += parts[i];
    }
    if (trailing && !parts.empty()) result += kSep;
    return result.empty() ? "." : result;
}

}  // namespace hx::platform
