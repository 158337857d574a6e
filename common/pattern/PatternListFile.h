#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/pattern/PatternFileError.h"
#include "platform/TextFile.h"

// The two lists of pattern files in the program folder: "hx2000.pat", the patterns a continuous
// run goes through, and "hxboot.pat", the patterns the start-up chooser offers. A header line,
// then a flag line and a path line per entry.
namespace hx::common {

enum class PatternListKind {
    Succession,  // "hx2000.pat"
    Boot,        // "hxboot.pat"
};

struct PatternListEntry {
    bool enabled = true;
    std::string path;  // a pattern file, as it was chosen
    bool operator==(const PatternListEntry&) const = default;
};

using PatternList = std::vector<PatternListEntry>;

std::string_view PatternListFileName(PatternListKind kind);
// Written exactly so ("Pratice" included); readers never look at it.
std::string_view PatternListHeader(PatternListKind kind);

// Skips the header, then reads entries up to the first empty line or the end of the file. An
// entry is enabled only when its flag line is exactly "True". A file that ends between a flag
// line and its path is an error, as is one whose last line lacks its line end (cut short), and
// the faults of every text file here.
PatternResult<PatternList> ReadPatternList(const std::string& path);

// As ReadPatternList, but a missing file is created empty and reads as an empty list (the
// options dialog and the start-up chooser do so). Any other failure is returned, so that no
// caller writes an empty list over a file it could not read.
PatternResult<PatternList> ReadPatternListCreating(const std::string& path);

// Rewrites the list whole, atomically: a failure leaves the old file as it was.
PatternResult<platform::TextEncoding> WritePatternList(const std::string& path,
                                                       PatternListKind kind,
                                                       const PatternList& entries);

// The enabled entries' paths in list order, at most `limit` of them (a continuous run takes 150).
std::vector<std::string> EnabledPatternPaths(const PatternList& entries, std::size_t limit);

}  // namespace hx::common
