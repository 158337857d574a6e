#include "engine/item/LetterCaseClaims.h"

#include <functional>

#include "engine/item/ItemLines.h"
#include "engine/update/CaseTwins.h"
#include "engine/update/NameCase.h"

namespace hx::engine {

bool ClaimCopyName(ItemContext& item, const std::string& source, const std::string& dest) {
    if (!IgnoresLetterCaseAt(item.engine, item.destRoot)) return true;
    // By hashes: a first backup of a million files keeps a million claims. Upper case, as
    // these disks compare names.
    const std::hash<std::string> hash;
    const std::size_t exact = hash(dest);
    const auto [claim, fresh] =
        item.engine.state().CaseBlindCopies.emplace(hash(ApplyNameCase(kNameUpper, dest)), exact);
    if (fresh || claim->second == exact) return true;
    WriteRefusal(item, CaseTwinRefusalText(source));
    return false;
}

}  // namespace hx::engine
