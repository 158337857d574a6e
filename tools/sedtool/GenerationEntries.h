#pragma once

#include <QString>
#include <string>
#include <vector>

// The rows of the generation explorer's list and their column sort.
namespace hx::tools {

// One listed generation file. Actions address `path`, the file's own bytes; the texts are
// only shown.
struct GenerationEntry {
    std::string path;    // the generation file
    QString caption;     // its base path
    QString number;      // "$[3]"
    QString size;        // FileSizeText of the generation
    QString type;        // type name of the base path's name
    QString date;        // FileDateText of the generation
    QString attributes;  // FileAttrText of the generation
    bool compressed = false;
};

// Describes a generation without touching the base file: the type comes from the base name.
GenerationEntry MakeGenerationEntry(const std::string& generation);

// The sort key after a click on column `column` (0-based): the same column turns the
// direction, another one sorts ascending by it.
int SortKeyAfterClick(int key, int column);

// The entries' order under a sort key (column + 1, negative for descending): 1 the captions,
// 2 the generation numbers, 3 the sizes (as numbers), 4 to 6 the type, date and attribute
// texts; texts compare in the user's locale.
int CompareEntries(const GenerationEntry& a, const GenerationEntry& b, int key);

// Stable, so an earlier sort by another key orders what this key calls equal.
void SortEntries(std::vector<GenerationEntry>& entries, int key);

// " 個の世代が見つかりました。" after the count.
QString FoundCountText(std::size_t count);

}  // namespace hx::tools
