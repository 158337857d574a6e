// Settings stores edited by hand or damaged: the parser must refuse what it cannot read, never
// crash, and a store it reads must be written and read back to the same document.
#include <cstdint>
#include <string>

#include "common/settings/RegFileFormat.h"

namespace {

using namespace hx::common;

bool Writable(const RegDocument& document) {
    for (const RegKey& key : document.keys()) {
        if (!IsWritableRegText(key.path)) return false;
        for (const RegValue& value : key.values) {
            if (!IsWritableRegText(value.name) || !IsWritableRegText(value.text)) return false;
        }
    }
    return true;
}

bool Same(const RegDocument& a, const RegDocument& b) {
    if (a.keys().size() != b.keys().size()) return false;
    for (std::size_t i = 0; i < a.keys().size(); ++i) {
        const RegKey& x = a.keys()[i];
        const RegKey& y = b.keys()[i];
        if (x.path != y.path || x.values.size() != y.values.size()) return false;
        for (std::size_t j = 0; j < x.values.size(); ++j) {
            const RegValue& v = x.values[j];
            const RegValue& w = y.values[j];
            if (v.name != w.name || v.type != w.type || v.text != w.text || v.dword != w.dword)
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    RegParse parsed = ParseRegText(text);
    if (!parsed.document || !Writable(*parsed.document)) return 0;
    RegParse again = ParseRegText(FormatRegText(*parsed.document));
    if (!again.document || !Same(*parsed.document, *again.document)) __builtin_trap();
    return 0;
}
