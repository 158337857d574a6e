#pragma once

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "common/pattern/Pattern.h"
#include "common/pattern/PatternFileReader.h"
#include "common/pattern/SecretSealer.h"

namespace hx::test {

// Seals by writing the mark and the text's bytes in hex, so files come out the same every time.
class FakeSealer : public common::SecretSealer {
public:
    bool failSeal = false;
    Result<std::string> Seal(std::string_view plain) const override;
    Result<std::string> Open(std::string_view sealed) const override;
};

// A file of tests/common/pattern/fixtures.
std::string FixturePath(const std::string& name);

inline const common::LocalDateTime kToday{2024, 5, 6, 0, 0, 0};
inline const common::LocalDateTime kNow{2024, 5, 6, 13, 45, 10};

// The pattern that fixtures/full.hxp holds: every option away from its new-pattern value.
common::Pattern FullPattern();

// The lines of fixtures/full.hxp (UTF-8), to change one and write the result.
std::vector<std::string> FullPatternLines();

// Reads `path` starting from a new pattern's options, with the fake sealer.
common::PatternResult<common::LoadedPattern> LoadWithFakeSealer(const std::string& path);

// Writes `lines` as CP932 with CR LF.
void WriteLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace hx::test
