// Pattern files from outside: the reader must refuse what it cannot read with an error, never
// crash, and what it reads must survive a save and a second read unchanged.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/pattern/PatternFileReader.h"
#include "common/pattern/PatternFileWriter.h"
#include "platform/TextFile.h"

namespace {

using namespace hx;

// Seals by hex, so the harness needs no key file.
class HexSealer : public common::SecretSealer {
public:
    Result<std::string> Seal(std::string_view plain) const override {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string sealed = "hxprot1:";
        for (unsigned char c : plain) {
            sealed += kHex[c >> 4];
            sealed += kHex[c & 15];
        }
        return sealed;
    }
    Result<std::string> Open(std::string_view sealed) const override {
        sealed.remove_prefix(8);
        if (sealed.size() % 2 != 0) return Result<std::string>::Error(EBADMSG);
        std::string plain;
        for (std::size_t i = 0; i < sealed.size(); i += 2)
            plain += static_cast<char>(
                std::strtol(std::string(sealed.substr(i, 2)).c_str(), nullptr, 16));
        return plain;
    }
};

std::string Folder() {
    static const std::string folder = [] {
        char path[] = "/tmp/hxfuzz-XXXXXX";
        return std::string(mkdtemp(path)) + "/";
    }();
    return folder;
}

common::PatternResult<common::LoadedPattern> Load(const std::string& path) {
    const common::LocalDateTime now{2024, 3, 5, 14, 7, 9};
    return common::LoadPatternFile(path, common::PatternOptionValues{}, HexSealer(), now);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = Folder() + "in.hxp";
    FILE* file = std::fopen(input.c_str(), "wb");
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    auto first = Load(input);
    if (!first) return 0;
    const std::string saved = Folder() + "saved.hxp";
    if (!common::SavePatternFile(saved, first->pattern, HexSealer())) return 0;
    auto second = Load(saved);
    if (!second) __builtin_trap();  // the program cannot read back what it wrote
    const std::string again = Folder() + "again.hxp";
    if (!common::SavePatternFile(again, second->pattern, HexSealer())) __builtin_trap();
    auto a = platform::ReadTextFile(saved);
    auto b = platform::ReadTextFile(again);
    if (!a || !b || a->lines != b->lines) __builtin_trap();  // a save changed the pattern
    return 0;
}
