#pragma once

#include <string>
#include <vector>

#include "common/pattern/Pattern.h"
#include "common/pattern/PatternFileError.h"
#include "common/pattern/SecretSealer.h"
#include "platform/TextFile.h"

namespace hx::common {

struct LoadedPattern {
    Pattern pattern;
    std::string loadedSignature;  // `LoadedSignature`: the option lines as read
    bool olderLayout = false;     // the file began with "**CopyBefore**"
    platform::TextEncoding encoding = platform::TextEncoding::Cp932;
    // Passwords and keys that carried the sealed mark but did not open under this user's key
    // (another user's file, a lost key file), named for a message: they read as unreadable
    // secrets, never as plain text or as empty ones.
    std::vector<std::string> unreadableSecrets;
};

// The options a pattern read starts from: what the window shows when the setting to carry
// options over to new patterns (`NewPatOpt`) is on, else ResetOptionsForLoad of them.
PatternOptionValues OptionsBeforeLoad(const PatternOptionValues& shown, bool keepShownOptions,
                                      const LocalDateTime& today);

// Reads a pattern file of either layout (`LoadPatternFile`). `startOptions` come from
// OptionsBeforeLoad; options whose lines the file lacks keep them. An empty file is a pattern
// without sources and destination. Sealed values are opened (those that do not open are kept as
// unreadable secrets); plain ones, as older files hold them, are taken as they are. `now` is the
// date of a date line that is not a date. A last line without its line end is no value: the
// file reads as if it ended before that line.
//
// A file that cannot be read, is in another encoding, has an over-long line, lacks a marker,
// ends inside an entry or before "<End>", has entries of the wrong length, or whose number of
// generations is not a whole number gives an error and no pattern: the caller keeps showing
// what it showed.
PatternResult<LoadedPattern> LoadPatternFile(const std::string& path,
                                             const PatternOptionValues& startOptions,
                                             const SecretSealer& sealer, const LocalDateTime& now);

}  // namespace hx::common
