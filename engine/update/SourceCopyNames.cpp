/*
 * Builds the name set from the gather function on the first Contains call and answers that call
 * and every later one from the set.
 */
#include "engine/update/SourceCopyNames.h"

#include <iterator>

namespace hx::engine {

bool SourceCopyNames::Contains(const std::string& name) {
    if (!names_) {
        std::vector<std::string> gathered = gather_();
        names_.emplace(std::make_move_iterator(gathered.begin()),
                       std::make_move_iterator(gathered.end()));
        names_->erase("");
    }
    return !name.empty() && names_->contains(name);
}

}  // namespace hx::engine
