#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/Result.h"

namespace hx::platform {

// Linux cannot set a creation time: copying times means the modification time (the access
// time is left alone).
Status SetModificationTime(const std::string& path, const timespec& mtime);
Status SetModificationTimeFd(int fd, const timespec& mtime);

// Gives the open file both times, then looks at what its file system kept: some disks (a FUSE
// exFAT among them) ignore a call that leaves the access time out, or ignore it silently in
// other ways. A kept time less than kKeptTimeSlackSeconds from `mtime` counts, as FAT keeps only
// even seconds; anything else fails with EOPNOTSUPP.
Status SetFileTimesFd(int fd, const timespec& atime, const timespec& mtime);
inline constexpr long kKeptTimeSlackSeconds = 2;

// The packed DOS date-time of a moment, in local time, with 2-second resolution:
// bits 25-31 year-1980, 21-24 month, 16-20 day, 11-15 hour, 5-10 minute, 0-4 seconds/2.
// Moments before 1980 pack as the first moment, after 2107 as the last, so that packed times
// keep the order of the moments they stand for.
inline constexpr std::uint32_t kFirstDosDateTime = 0x00210000;  // 1980-01-01 00:00:00
inline constexpr std::uint32_t kLastDosDateTime = 0xFF9FBF7D;   // 2107-12-31 23:59:58
std::uint32_t PackDosDateTime(const timespec& t);
std::uint32_t PackDosDateTime(std::time_t t);

// Whether a local broken-down time lies in the years a packed value holds, 1980 to 2107.
bool InDosDateRange(const std::tm& local);

// The local broken-down time of a packed value; false when the fields are no valid date.
bool UnpackDosDateTime(std::uint32_t packed, std::tm& out);

}  // namespace hx::platform
