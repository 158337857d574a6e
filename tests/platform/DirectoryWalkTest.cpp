/*
 * Tests directory listing and its order. NameLess compares names case-insensitively first and then
 * byte by byte. ListDirectory returns regular files, folders and symlinks to regular files, sorted
 * by NameLess. ListDirectoryWithFolderLinks also returns symlinks to folders, with the kind
 * FolderLink. ListDirectoryKinds gives the same names and kinds without the other facts. FIFOs,
 * sockets, dangling links and looping links are left out of the listings.
 */
#include "platform/DirectoryWalk.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace hx::platform {
namespace {

using test::MakeDirs;
using test::TempDir;
using test::WriteFile;

// Reduces a listing to its names in order, so it can be compared with an expected vector.
std::vector<std::string> NamesOf(const std::vector<DirEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.push_back(e.name);
    return names;
}

TEST(NameLess, CaseInsensitiveThenBytewise) {
    const std::vector<std::string> shuffled = {
        "ba", "\xff", "ab2", "A",  "~",  "b_", "",    "aB2",  "\xe3\x81\x82", "z",
        "0",  "B_",   "a",   "_x", ".a", "b",  "AB2", "\x7f", "ab",           "\xc3\xa9",
    };
    // "_" (0x5F) folds against lower-case letters (0x61...), so it sorts before them.
    std::vector<std::string> expected = shuffled;
    std::sort(expected.begin(), expected.end(), NameLess);
    // '\x7f' and bytes of 0x80 and above sort after '~', as raw bytes do. "AB2", "aB2" and "ab2"
    // fold to the same text, so the byte order decides, and upper case comes first.
    const std::vector<std::string> sorted = {
        "",  ".a", "0",  "_x", "A", "a", "ab",   "AB2",      "aB2",          "ab2",
        "b", "B_", "b_", "ba", "z", "~", "\x7f", "\xc3\xa9", "\xe3\x81\x82", "\xff",
    };
    EXPECT_EQ(expected, sorted);
    // Each pair of neighbours is checked both ways, so the order must be strict and not just one
    // outcome of a single sort.
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
        EXPECT_TRUE(NameLess(sorted[i], sorted[i + 1])) << i;
        EXPECT_FALSE(NameLess(sorted[i + 1], sorted[i])) << i;
    }
    // Equal names must compare false, as the strict weak ordering that std::sort needs requires.
    EXPECT_FALSE(NameLess("same", "same"));
}

class DirectoryWalkTest : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(DirectoryWalkTest, ListsFilesAndFoldersInAFixedOrder) {
    for (const char* name : {"b.txt", "B.txt", "a.txt", ".hidden", "Zeta", "_under", "あ.txt"}) {
        WriteFile(dir / name, name);
    }
    MakeDirs(dir / "sub");
    MakeDirs(dir / ".config");
    auto entries = ListDirectory(dir.path());
    ASSERT_TRUE(entries.ok());
    // Upper and lower case of the same name sit together, with "B.txt" before "b.txt". The '.' and
    // '_' names come before the letters, and the multibyte name comes last.
    const std::vector<std::string> expected = {".config", ".hidden", "_under", "a.txt", "B.txt",
                                               "b.txt",   "sub",     "Zeta",   "あ.txt"};
    EXPECT_EQ(NamesOf(*entries), expected);
    for (const auto& e : *entries) {
        const bool folder = e.name == "sub" || e.name == ".config";
        EXPECT_EQ(e.info.kind, folder ? FileKind::Directory : FileKind::Regular) << e.name;
        if (!folder) {
            // Each file holds its own name, so its size equals the length of the name.
            EXPECT_EQ(e.info.size, e.name.size()) << e.name;
        }
        EXPECT_FALSE(e.info.isSymlink);
    }
}

TEST_F(DirectoryWalkTest, SkipsSpecialEntriesWithoutOpeningThem) {
    WriteFile(dir / "target.txt", "target");
    MakeDirs(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);  // opening it would block
    ASSERT_EQ(symlink("nowhere", (dir / "dangling").c_str()), 0);
    ASSERT_EQ(symlink("folder", (dir / "to-folder").c_str()), 0);
    ASSERT_EQ(symlink("fifo", (dir / "to-fifo").c_str()), 0);
    ASSERT_EQ(symlink("target.txt", (dir / "to-file").c_str()), 0);
    // to-loop points at itself, so following it fails.
    ASSERT_EQ(symlink("to-loop", (dir / "to-loop").c_str()), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir / "socket";
    // sun_path holds only a short path. If the temporary path is too long, the socket is never
    // bound and the rest of the test still runs.
    if (socketPath.size() < sizeof address.sun_path) {
        std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
        EXPECT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    close(sock);

    auto entries = ListDirectory(dir.path());
    ASSERT_TRUE(entries.ok());
    // Only the folder, the file and the link to a file are listed. The link comes last by name, so
    // back() is the link, carrying the target's kind and its 6-byte size.
    EXPECT_EQ(NamesOf(*entries), (std::vector<std::string>{"folder", "target.txt", "to-file"}));
    const DirEntry& link = entries->back();
    EXPECT_EQ(link.info.kind, FileKind::Regular);
    EXPECT_TRUE(link.info.isSymlink);
    EXPECT_EQ(link.info.size, 6u);
}

TEST_F(DirectoryWalkTest, FolderLinksAreListedOnlyWhereAskedFor) {
    WriteFile(dir / "target.txt", "target");
    MakeDirs(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("nowhere", (dir / "dangling").c_str()), 0);
    ASSERT_EQ(symlink("folder", (dir / "to-folder").c_str()), 0);
    ASSERT_EQ(symlink("fifo", (dir / "to-fifo").c_str()), 0);
    ASSERT_EQ(symlink("target.txt", (dir / "to-file").c_str()), 0);
    // to-link reaches the folder only through another link, and it must still be listed as a
    // folder link.
    ASSERT_EQ(symlink("to-folder", (dir / "to-link").c_str()), 0);

    auto plain = ListDirectory(dir.path());
    auto entries = ListDirectoryWithFolderLinks(dir.path());
    ASSERT_TRUE(plain.ok() && entries.ok());
    EXPECT_EQ(NamesOf(*plain), (std::vector<std::string>{"folder", "target.txt", "to-file"}));
    EXPECT_EQ(NamesOf(*entries), (std::vector<std::string>{"folder", "target.txt", "to-file",
                                                           "to-folder", "to-link"}));
    for (const DirEntry& e : *entries) {
        const bool folderLink = e.name == "to-folder" || e.name == "to-link";
        EXPECT_EQ(e.info.kind == FileKind::FolderLink, folderLink) << e.name;
        // isSymlink is set on both folder links and on the link to a file, but not on the real
        // folder.
        EXPECT_EQ(e.info.isSymlink, folderLink || e.name == "to-file") << e.name;
    }
}

TEST_F(DirectoryWalkTest, KindsOnlyListingMatchesTheFullListing) {
    WriteFile(dir / "target.txt", "target");
    WriteFile(dir / "B.txt", "b");
    MakeDirs(dir / "folder");
    MakeDirs(dir / ".config");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("nowhere", (dir / "dangling").c_str()), 0);
    ASSERT_EQ(symlink("folder", (dir / "to-folder").c_str()), 0);
    ASSERT_EQ(symlink("target.txt", (dir / "to-file").c_str()), 0);

    auto full = ListDirectory(dir.path());
    auto kinds = ListDirectoryKinds(dir.path());
    ASSERT_TRUE(full.ok() && kinds.ok());
    // The kinds-only listing must hold the same entries in the same order as the full listing.
    ASSERT_EQ(kinds->size(), full->size());
    for (std::size_t i = 0; i < full->size(); ++i) {
        EXPECT_EQ((*kinds)[i].name, (*full)[i].name);
        EXPECT_EQ((*kinds)[i].kind, (*full)[i].info.kind) << (*full)[i].name;
    }
    EXPECT_EQ(ListDirectoryKinds(dir / "missing").error(), ENOENT);

    // Read through the symlink, the folder is the one it leads to.
    FolderIdentity self;
    // The FolderIdentity out argument receives the device and inode of the folder that was listed,
    // here the one to-folder leads to.
    ASSERT_TRUE(ListDirectoryKinds(dir / "to-folder", self).ok());
    auto folder = StatFolder(dir / "folder");
    ASSERT_TRUE(folder.ok());
    EXPECT_EQ(self, (FolderIdentity{folder->device, folder->inode}));
}

TEST_F(DirectoryWalkTest, NamesAreKeptAsBytes) {
    const std::string newline = "line\nbreak";
    const std::string invalid = "bad\xff\xfe.txt";
    const std::string backslash = "a\\b";
    WriteFile(dir / newline, "1");
    WriteFile(dir / invalid, "2");
    WriteFile(dir / backslash, "3");
    auto entries = ListDirectory(dir.path());
    ASSERT_TRUE(entries.ok());
    // Names come back undecoded and unescaped. They sort by their first letters a, b and l, with
    // the newline and the invalid bytes left as they are.
    EXPECT_EQ(NamesOf(*entries), (std::vector<std::string>{backslash, invalid, newline}));
}

TEST_F(DirectoryWalkTest, EmptyFolderAndErrors) {
    MakeDirs(dir / "empty");
    auto empty = ListDirectory(dir / "empty");
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->empty());

    EXPECT_EQ(ListDirectory(dir / "missing").error(), ENOENT);
    WriteFile(dir / "file", "");
    EXPECT_EQ(ListDirectory(dir / "file").error(), ENOTDIR);
}

TEST_F(DirectoryWalkTest, ManyEntries) {
    // A few thousand names are enough to catch a quadratic step; bench/ measures 100,000.
    constexpr int kCount = 5000;
    // The files are made in reverse order of their numbers, so the listing must sort them itself
    // and not echo the order of creation.
    for (int i = kCount - 1; i >= 0; --i)
        WriteFile(dir / ("f" + std::to_string(i)), "");
    auto entries = ListDirectory(dir.path());
    ASSERT_TRUE(entries.ok());
    ASSERT_EQ(entries->size(), static_cast<std::size_t>(kCount));
    // The order compares text, not numbers, so "f10" comes before "f2".
    EXPECT_TRUE(std::is_sorted(
        entries->begin(), entries->end(),
        [](const DirEntry& a, const DirEntry& b) { return NameLess(a.name, b.name); }));
}

}  // namespace
}  // namespace hx::platform
