#pragma once

#include <string>

// The size, date and attribute texts of the file lists.
namespace hx::engine {

// "<DIR>" for a folder; otherwise kilobytes rounded up, with "," thousands: "1,024KB".
std::string FileSizeText(const std::string& path);

// "yyyy/mm/dd hh:nn:ss 曜日" of the last-write time in local time; empty when nothing is
// found; "取得できませんでした。" outside the years a packed time holds (1980 to 2107).
std::string FileDateText(const std::string& path);

// "R H S A C " for the attributes set, in that order.
std::string FileAttrText(const std::string& path);

}  // namespace hx::engine
