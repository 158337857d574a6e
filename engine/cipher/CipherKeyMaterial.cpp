#include "engine/cipher/CipherKeyMaterial.h"

namespace hx::engine {
namespace {

// Chosen once; files encrypted by any build are deciphered with exactly these.
constexpr char kKeyText[] = "HX2000/BfKey#1";  // 14 characters
constexpr std::int64_t kKeyNumber1 = 6184730293851047213;
constexpr std::int64_t kKeyNumber2 = 3920571846209385761;

}  // namespace

std::string BuiltInCipherKeyMaterial::KeyText() const {
    return kKeyText;
}
std::int64_t BuiltInCipherKeyMaterial::KeyNumber1() const {
    return kKeyNumber1;
}
std::int64_t BuiltInCipherKeyMaterial::KeyNumber2() const {
    return kKeyNumber2;
}

const CipherKeyMaterial& BuiltInKeyMaterial() {
    static const BuiltInCipherKeyMaterial material;
    return material;
}

}  // namespace hx::engine
