#pragma once

#include <string>
#include <vector>

// What the unneeded-file deletion tool reads of a pattern file: the source paths, the
// destination path and whether the pattern keeps the source folder tree.
namespace hx::tools {

struct DeletionPattern {
    std::vector<std::string> sources;  // every source item's path, checked or not, in file order
    std::string destination;           // the destination path line
};

struct DeletionPatternRead {
    DeletionPattern pattern;
    // Why the file cannot be searched ("" when it can): unreadable, older layout, no
    // destination, cut short before its kept-tree switch, or a pattern that does not keep the
    // source folder tree.
    std::string refusal;
    // The refusal is the plain notice for a pattern without the kept folder tree.
    bool treeNotKept = false;
};

// "継承機能をOFFにしている場合は削除ツールはご利用になれません。"
extern const char* const kTreeNotKeptText;

// Reads the pattern file. The walk ends at the end of the file, at an empty line where a
// block or marker would begin (an empty first line, the status line of a pattern never run,
// excepted), and at the fourteenth line after "**CopyOption**" (`CBox22`), which refuses
// the search when it reads exactly "False"; a file without that line is refused too. A last
// line without its line end is no value.
DeletionPatternRead ReadDeletionPattern(const std::string& path);

}  // namespace hx::tools
