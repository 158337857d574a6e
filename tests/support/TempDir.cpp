/*
 * Gives tests a private folder made with mkdtemp and removed with everything in it, plus small
 * file helpers that report trouble through gtest assertions. RewriteInPlace and PlaceFile build on
 * WriteFile, MakeDirs and SetMtime, and they set the time last because any write moves it.
 */
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/Attributes.h"
#include "platform/FileInfo.h"

namespace fs = std::filesystem;

namespace hx::test {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp fills in the XXXXXX in place, which is
    // why it is given the string's own buffer.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/hxtest-XXXXXX";
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
}

TempDir::~TempDir() {
    // Read-only folders or files must not stop the clean-up.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Making each entry 0700 lets remove_all open and empty read-only folders. Links are
        // skipped because chmod would follow them to targets outside the folder.
        if (!it->is_symlink()) chmod(it->path().c_str(), 0700);
    }
    fs::remove_all(path_, ec);
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    ASSERT_TRUE(out) << "cannot write " << path;
    out << content;
}

// A file that cannot be opened gives an empty string rather than a failure.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void MakeDirs(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    ASSERT_FALSE(ec) << path << ": " << ec.message();
}

void SetMtime(const std::string& path, std::int64_t seconds) {
    // UTIME_OMIT leaves the access time alone. The modification time gets whole seconds, and for a
    // symlink its own time is set, not its target's.
    timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

void RewriteInPlace(const std::string& path, const std::string& content, std::int64_t seconds) {
    // Without O_TRUNC, bytes past the new content stay: "abcdef" rewritten with "XY" reads
    // "XYcdef".
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0) << path;
    const ssize_t written = pwrite(fd, content.data(), content.size(), 0);
    close(fd);
    ASSERT_EQ(written, static_cast<ssize_t>(content.size())) << path;
    SetMtime(path, seconds);
}

std::string ListTreeText(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // lexically: fs::relative would resolve a symlink and list its target under its name.
        std::string rel = it->path().lexically_relative(folder).string();
        names.push_back(it->is_directory() && !it->is_symlink() ? rel + "/" : rel);
    }
    // Sorting makes the text independent of the order in which the directory yields its entries.
    std::sort(names.begin(), names.end());
    std::string text;
    for (const auto& n : names)
        text += n + "\n";
    return text;
}

void PlaceFile(const std::string& path, const std::string& content, std::int64_t seconds) {
    MakeDirs(path.substr(0, path.rfind('/')));
    if (platform::IsExistingFile(path)) {
        ASSERT_TRUE(platform::GiveArchiveOnly(path));
    }
    WriteFile(path, content);
    SetMtime(path, seconds);
}

}  // namespace hx::test
