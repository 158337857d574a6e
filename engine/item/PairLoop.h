#pragma once

#include <string>

#include "engine/item/ItemContext.h"
#include "engine/update/UpdateList.h"

namespace hx::engine {

// Copies every file pair of the update list that passes the exclusion filters: destination
// folders ahead of their content, the plain, encrypting or decrypting copy, attribute
// conversion (`convertAttributes`), one retry onto an existing copy, and the copied and error
// lines. False when the run was cancelled.
bool CopyPairs(ItemContext& item, const UpdateList& list);

// The copy routine of the item: encrypting (mode 1) or decrypting when the item's encryption
// is on, plain otherwise.
bool CopyItemFile(ItemContext& item, const std::string& source, const std::string& dest);

}  // namespace hx::engine
