#pragma once

#include <string_view>

// Section markers of a pattern file (".hxp"). The current layout has a status line first and
// nine lines per source; the older one begins with "**CopyBefore**", has two lines per source,
// one line per destination and may carry the destination's login as a "<Network>" group.
namespace hx::common {

inline constexpr std::string_view kSourcesMarker = "**CopyBefore** Ver.2";
inline constexpr std::string_view kOldSourcesMarker = "**CopyBefore**";
inline constexpr std::string_view kDestinationMarker = "**CopyAfter** Ver.2";
inline constexpr std::string_view kOldDestinationMarker = "**CopyAfter**";

inline constexpr std::string_view kPatternExtension = ".hxp";

}  // namespace hx::common
