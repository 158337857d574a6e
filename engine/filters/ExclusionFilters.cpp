/*
 * Holds the four exclusion tests that decide whether a selected source file is copied, each giving
 * true to keep the file. PassesAllFilters chains them with && so the first failing test ends the
 * check. Only PassesInfoFilter reads the file's metadata, and it does so only when a size, date or
 * attribute switch is on.
 */
#include "engine/filters/ExclusionFilters.h"

#include <ctime>
#include <limits>
#include <string_view>

#include "engine/copy/FileMetadata.h"
#include "engine/filters/FileMask.h"
#include "engine/update/NameCase.h"
#include "platform/Attributes.h"
#include "platform/FileInfo.h"
#include "platform/FileTimes.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

// The moment a packed time stands for; an invalid packed value is earlier than any moment.
std::int64_t PackedToTime(std::uint32_t packed) {
    std::tm fields{};
    // A zero packed value or one that does not unpack stands for a missing date.
    if (packed == 0 || !platform::UnpackDosDateTime(packed, fields)) {
        // The minimum is below every real date. A file without a date is therefore excluded by
        // "before the date" and kept by "from the date".
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(std::mktime(&fields));
}

}  // namespace

bool PassesExtFilter(const std::string& file, const std::vector<std::string>& extensions) {
    std::string ext = platform::FileExtOf(file);
    for (const std::string& entry : extensions) {
        // The first entry is compared with the extension as written, later entries only with the
        // case-changed forms.
        if (ext == entry) return false;
        ext = ApplyNameCase(kNameUpper, ext);
        if (ext == entry) return false;
        ext = ApplyNameCase(kNameLower, ext);
        if (ext == entry) return false;
    }
    return true;
}

bool PassesExcludeMask(Engine& engine, const std::string& file) {
    const std::string masks = engine.options().nameMasks();
    const std::string name = platform::FileNameOf(file);
    bool matched = false;
    std::size_t start = 0;
    for (;;) {
        // Each piece runs up to the next comma; at the last piece the length npos takes the rest
        // of the text. For "*.tmp,,a[" the empty middle piece is skipped, and the unclosed "a["
        // makes every file pass even after "*.tmp" matched.
        const std::size_t comma = masks.find(',', start);
        const std::string_view mask = std::string_view(masks).substr(
            start, comma == std::string::npos ? comma : comma - start);
        if (!mask.empty()) {
            const std::optional<bool> match = MatchesMask(name, mask);
            // A malformed mask returns at once, overriding any earlier match.
            if (!match) return true;
            matched = matched || *match;
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return !matched;
}

bool PassesExcludeList(const std::string& file, const Exclusions& exclusions) {
    if (exclusions.rows.empty()) return true;
    const bool subfolders = exclusions.withSubfolders;
    // The parent is compared without its separator, as rows are stored without one.
    const std::string folder = platform::WithoutTrailingSep(platform::ParentWithSep(file));
    const std::string folderWithSep = platform::WithTrailingSep(folder);
    for (const ExcludedPath& row : exclusions.rows) {
        if (!row.checked) continue;
        const std::string& path = row.path;
        if (path == folder) return false;
        // The file itself is matched case-blind, by both lower-case and upper-case forms.
        if (ApplyNameCase(kNameLower, path) == ApplyNameCase(kNameLower, file) ||
            ApplyNameCase(kNameUpper, path) == ApplyNameCase(kNameUpper, file)) {
            return false;
        }
        // Both sides end in a separator, so a row "/data" covers "/data/x/" but not "/database/".
        if (subfolders && folderWithSep.starts_with(platform::WithTrailingSep(path))) return false;
    }
    return true;
}

bool PassesInfoFilter(Engine& engine, const std::string& file, bool sizeSwitch, std::int64_t sizeKB,
                      int sizeMode) {
    const PatternOptions& options = engine.options();
    // Most patterns use none of these tests: then the file need not even be looked at.
    if (!sizeSwitch && !options.dateExclusion() && !options.attributeExclusion()) return true;
    auto info = platform::StatPath(file);
    // A path whose kind is neither file nor folder counts as not found.
    const bool found = info && info->kind != platform::FileKind::Other;

    if (sizeSwitch && found) {
        const auto size = static_cast<std::int64_t>(GetFileSize64(file));
        // With sizeKB 4 the limit is 4096 bytes: a 4096-byte file is excluded in mode 1 and kept
        // in mode 2.
        const std::int64_t limit = sizeKB * 1024;
        if (sizeMode == 1 && size >= limit) return false;
        if (sizeMode == 2 && size < limit) return false;
    }
    if (options.dateExclusion()) {
        const std::int64_t written =
            PackedToTime(found ? platform::PackDosDateTime(info->mtime) : 0);
        const auto date = static_cast<std::int64_t>(options.exclusionDate());
        if (options.excludeFromDate() ? written >= date : written < date) return false;
    }
    if (options.attributeExclusion()) {
        std::uint32_t word = found ? platform::GetAttributes(file) : 0;
        // An unreadable attribute word counts as no attributes set.
        if (word == platform::kAttrInvalid) word = 0;
        if ((options.excludeReadOnly() && (word & platform::kAttrReadOnly)) ||
            (options.excludeArchive() && (word & platform::kAttrArchive)) ||
            (options.excludeHidden() && (word & platform::kAttrHidden)) ||
            (options.excludeSystem() && (word & platform::kAttrSystem)) ||
            (options.excludeCompressed() && (word & platform::kAttrCompressed))) {
            return false;
        }
    }
    return true;
}

bool PassesAllFilters(Engine& engine, const std::string& file,
                      const std::vector<std::string>* extensions, const Exclusions& exclusions,
                      bool sizeSwitch, std::int64_t sizeKB, int sizeMode) {
    // Without an extension list the exclusion list runs first, before the mask.
    if (extensions) {
        return PassesExtFilter(file, *extensions) && PassesExcludeMask(engine, file) &&
               PassesExcludeList(file, exclusions) &&
               PassesInfoFilter(engine, file, sizeSwitch, sizeKB, sizeMode);
    }
    return PassesExcludeList(file, exclusions) && PassesExcludeMask(engine, file) &&
           PassesInfoFilter(engine, file, sizeSwitch, sizeKB, sizeMode);
}

}  // namespace hx::engine
