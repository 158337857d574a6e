#include "engine/item/LetterCaseClaims.h"

#include <functional>

#include "engine/item/ItemLines.h"
#include "engine/update/NameCase.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

bool IgnoresLetterCase(ItemContext& item) {
    auto& roots = item.engine.state().CaseBlindRoots;
    auto known = roots.find(item.destRoot);
    if (known == roots.end()) {
        // A root that cannot be tried (not writable) fails its copies anyway.
        auto tried = item.engine.fs().IgnoresLetterCase(item.destRoot);
        known = roots.emplace(item.destRoot, tried.ok() && *tried).first;
    }
    return known->second;
}

}  // namespace

bool ClaimCopyName(ItemContext& item, const std::string& source, const std::string& dest) {
    if (!IgnoresLetterCase(item)) return true;
    // By hashes: a first backup of a million files keeps a million claims. Upper case, as
    // these disks compare names.
    const std::hash<std::string> hash;
    const std::size_t exact = hash(dest);
    const auto [claim, fresh] =
        item.engine.state().CaseBlindCopies.emplace(hash(ApplyNameCase(kNameUpper, dest)), exact);
    if (fresh || claim->second == exact) return true;
    WriteRefusal(item,
                 "バックアップしません（バックアップ先は大文字と小文字を区別しないため、"
                 "別の名前のコピーと重なります）  " +
                     platform::DisplayPath(source));
    return false;
}

}  // namespace hx::engine
