/*
 * Table-driven checks of the text functions on slash-separated paths. They cover telling network
 * paths from others, stripping and adding separators, taking parent, name and extension, escaping
 * a path for display and resolving dots. Each entry pairs an input with its expected result, and a
 * failure names the entry.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <string>

namespace hx::platform {
namespace {

// One input path and the yes or no it should give.
struct BoolCase {
    std::string path;
    bool expected;
};

struct TextCase {
    std::string path;
    std::string expected;
};

TEST(Paths, IsNetworkPath) {
    const BoolCase cases[] = {
        {"//host/share/a", true}, {"//host", true}, {"/a/b", false},
        {"///a", false},          {"//", false},    {"", false},
        {"a//b", false},          {"/", false},
    };
    // Only exactly two slashes followed by a name count as a network path; three slashes or a bare
    // two do not.
    for (const auto& c : cases)
        EXPECT_EQ(IsNetworkPath(c.path), c.expected) << c.path;
}

TEST(Paths, StripRoot) {
    const TextCase cases[] = {
        {"/home/u/a.txt", "home/u/a.txt"},
        {"//host/share/x", "host/share/x"},
        {"/", ""},
        {"", ""},
        {"rel/a", "rel/a"},
        {"///a", "a"},
        {"/a/", "a/"},
    };
    // Every leading slash is dropped, three as well as one, while a trailing one stays.
    for (const auto& c : cases)
        EXPECT_EQ(StripRoot(c.path), c.expected) << c.path;
}

TEST(Paths, IsRoot) {
    const BoolCase cases[] = {
        {"/", true}, {"//", false}, {"", false}, {"/a", false}, {"a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRoot(c.path), c.expected) << c.path;
}

TEST(Paths, WithTrailingSep) {
    const TextCase cases[] = {
        {"/a", "/a/"}, {"/a/", "/a/"}, {"/", "/"}, {"", "/"}, {"a//", "a//"},
    };
    // An empty path becomes the root; a path already ending in a slash is left as is, doubled
    // slashes included.
    for (const auto& c : cases)
        EXPECT_EQ(WithTrailingSep(c.path), c.expected) << c.path;
}

TEST(Paths, WithoutTrailingSep) {
    const TextCase cases[] = {
        {"/a/", "/a"}, {"/a//", "/a"}, {"/a", "/a"}, {"/", "/"},
        {"//", "/"},   {"", ""},       {"a", "a"},   {"//host/", "//host"},
    };
    // Every trailing slash goes, but what remains of a root is one slash, and "//host/" keeps its
    // two leading slashes.
    for (const auto& c : cases)
        EXPECT_EQ(WithoutTrailingSep(c.path), c.expected) << c.path;
}

TEST(Paths, ParentWithSep) {
    const TextCase cases[] = {
        {"/a/b", "/a/"}, {"/a/b/", "/a/b/"}, {"/a", "/"}, {"/", "/"}, {"b", ""}, {"", ""},
    };
    // The result runs up to and including the last slash, so a path ending in one is its own
    // result and a bare name gets an empty one.
    for (const auto& c : cases)
        EXPECT_EQ(ParentWithSep(c.path), c.expected) << c.path;
}

TEST(Paths, FileNameOf) {
    const TextCase cases[] = {
        {"/a/b.txt", "b.txt"}, {"/a/", ""}, {"b", "b"}, {"/", ""}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileNameOf(c.path), c.expected) << c.path;
}

TEST(Paths, FileExtOf) {
    const TextCase cases[] = {
        {"/a/b.txt", ".txt"},
        {"/a.d/b", ""},
        {"/a/.bashrc", ".bashrc"},
        {"x.tar.gz", ".gz"},
        {"a.", "."},
        {"/g/report.doc.$[3]", ".$[3]"},
        {"", ""},
    };
    // The extension starts at the last dot of the last path part, so a dot in a folder name gives
    // none and a name starting with a dot is all extension.
    for (const auto& c : cases)
        EXPECT_EQ(FileExtOf(c.path), c.expected) << c.path;
}

TEST(Paths, DisplayPathEscapesControlsAndBrokenUtf8) {
    const TextCase cases[] = {
        {"/a/plain.txt", "/a/plain.txt"},
        {"/a/line\nbreak", "/a/line\\x0abreak"},
        {"cr\rtab\t", "cr\\x0dtab\\x09"},
        {"del\x7f", "del\\x7f"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"/日本語/ファイル①.txt", "/日本語/ファイル①.txt"},
        {"emoji 🙂", "emoji 🙂"},
        {"bad\xff\xfe", "bad\\xff\\xfe"},
        {"next\xc2\x85line", "next\\xc2\\x85line"},
        {"sep\xe2\x80\xa8par\xe2\x80\xa9", "sep\\xe2\\x80\\xa8par\\xe2\\x80\\xa9"},
        {"latin \xc2\xa0\xc3\xa9", "latin \xc2\xa0\xc3\xa9"},
        {"cut \xe6\x97", "cut \\xe6\\x97"},
        {"cut \xe6\x97"
         "a",
         "cut \\xe6\\x97a"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"too high \xf4\x90\x80\x80", "too high \\xf4\\x90\\x80\\x80"},
        {"stray \x80", "stray \\x80"},
        {"back\\slash", "back\\slash"},
    };
    // Control bytes, C1 controls such as U+0085, the line and paragraph separators, and bytes of
    // cut, overlong, surrogate or out-of-range UTF-8 become \x plus two lowercase hex digits;
    // other valid UTF-8 and backslashes pass unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(DisplayPath(c.path), c.expected) << c.expected;
}

TEST(LexicallyNormal, ResolvesDotsWithoutLeavingTheRoot) {
    const std::pair<std::string, std::string> cases[] = {
        {"/home/u/data/", "/home/u/data/"},
        {"/home/u/../x/", "/home/x/"},
        {"/../x/", "/x/"},
        {"/a/./b//c", "/a/b/c"},
        {"/a/b/../../..", "/"},
        {"//host/share/../x/", "//host/x/"},
        {"rel/../../x", "../x"},
        {"/", "/"},
    };
    // A .. at the root is dropped, one at the start of a relative path is kept, under //host the
    // share is a part like any other, and a trailing slash survives.
    for (const auto& [path, normal] : cases)
        EXPECT_EQ(LexicallyNormal(path), normal) << path;
}

}  // namespace
}  // namespace hx::platform
