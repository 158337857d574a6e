/*
 * Before each item, the per-item records are emptied. A share login is made only when the item
 * asks for one. A local date-time is turned into UTC through the C library's time-zone rules.
 */
#include "engine/base/ItemRecords.h"

namespace hx::engine {

void ResetItemRecords(BaseRecords& records) {
    records.FileItem = TFileItem{};
    records.CryptItem = TCryptItem{};
}

int LoginNetworkShare(const TFileItem& item, const std::string& path, platform::ShareLogin& login) {
    if (!item.logIn) return platform::kShareNothingToDo;
    return login.Login(path, item.userName, item.password);
}

std::tm LocalToUtc(const std::tm& local) {
    std::tm copy = local;
    copy.tm_isdst = -1;  // let the zone rules decide whether daylight saving applies
    // mktime normalises the copy and yields the moment in time; gmtime_r then breaks that moment
    // down in UTC.
    std::time_t moment = std::mktime(&copy);
    std::tm utc{};
    gmtime_r(&moment, &utc);
    return utc;
}

}  // namespace hx::engine
