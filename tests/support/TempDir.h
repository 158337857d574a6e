#pragma once

#include <cstdint>
#include <string>

namespace hx::test {

// A fresh folder under the test's temporary root, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + relative
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

private:
    std::string path_;
};

// Small fixture helpers; each aborts the test on failure.
void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
void MakeDirs(const std::string& path);
void SetMtime(const std::string& path, std::int64_t seconds);
// Writes `content` over the start of the file without truncating it first, as a program that
// saves in place does, and gives it the time `seconds`.
void RewriteInPlace(const std::string& path, const std::string& content, std::int64_t seconds);
// A file with its folders made and the time `seconds`; one that is there already is replaced
// even when read-only.
void PlaceFile(const std::string& path, const std::string& content, std::int64_t seconds);
// Every name below `folder`, relative, sorted; folders end in "/".
std::string ListTreeText(const std::string& folder);

}  // namespace hx::test
