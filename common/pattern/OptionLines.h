#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/pattern/PatternOptionValues.h"

// The option block of a pattern file as one table: its groups in file order, each with its
// marker and its value lines in order. The writer, the reader and the option signature all walk
// this table, so the three can never disagree on the order (other tools read options by their
// fixed position, e.g. the fourteenth line after "**CopyOption**" is the keep-tree switch).
namespace hx::common {

enum class OptionLineKind {
    Check,          // a check box: "True" / "False"
    Radio,          // one button of a radio group: "True" / "False"
    Text,           // an edit: its text, "None" when it is blank
    Generations,    // `generationCount`
    Delay,          // `pauseMs`
    Tolerance,      // `toleranceUnits`
    Date,           // `exclusionDate`
    ExclusionList,  // `exclusions`: "None", or a mark line and a path line per row
    SizeMarker,     // the line "**Size**", written after the exclusion list; no value
};

struct OptionLine {
    std::string_view key;  // the name of the line in the file layout (the file holds values only)
    OptionLineKind kind;
    bool PatternOptionValues::*check = nullptr;        // Check
    int PatternOptionValues::*choice = nullptr;        // Radio: the group
    int button = 0;                                    // Radio: the button's number in it
    std::string PatternOptionValues::*text = nullptr;  // Text
};

struct OptionGroup {
    std::string_view marker;  // "<Backup>", "<FileName>", ...
    std::span<const OptionLine> lines;
};

inline constexpr std::string_view kOptionBlockMarker = "**CopyOption**";
inline constexpr std::string_view kSizeMarker = "**Size**";
inline constexpr std::string_view kNetworkMarker = "<Network>";  // read only, in older files
inline constexpr std::string_view kEndMarker = "<End>";
inline constexpr std::string_view kNoneText = "None";

// "<Backup>", "<FileName>", "<FileSedai>", "<FileExc>", "<Sonota>", "<Jyogai2>".
std::span<const OptionGroup> OptionGroups();

// The lines the writer writes for one table line (several for the exclusion list).
void AppendOptionLines(const OptionLine& line, const PatternOptionValues& values,
                       std::vector<std::string>& out);

// The option signature's piece of one table line ("" for the size marker).
std::string SignaturePiece(const OptionLine& line, const PatternOptionValues& values);

}  // namespace hx::common
