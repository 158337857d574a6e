// Pattern files from outside: the reader must refuse what it cannot read with an error, never
// crash, and what it reads must survive a save and a second read unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/pattern/PatternFileReader.h"
#include "common/pattern/PatternFileWriter.h"
#include "platform/TextFile.h"

namespace {

using namespace hx;

std::string Folder() {
    static const std::string folder = [] {
        char path[] = "/tmp/hxfuzz-XXXXXX";
        return std::string(mkdtemp(path)) + "/";
    }();
    return folder;
}

// The user's sealer, with a key file of the harness's own.
const common::SecretSealer& Sealer() {
    static const common::SecretBox box(Folder() + common::SecretBox::kKeyFileName);
    static const common::SecretBoxSealer sealer(box);
    return sealer;
}

common::PatternResult<common::LoadedPattern> Load(const std::string& path) {
    const common::LocalDateTime now{2024, 3, 5, 14, 7, 9};
    return common::LoadPatternFile(path, common::PatternOptionValues{}, Sealer(), now);
}

// The lines with each sealed value opened: a seal differs every time (fresh nonce).
std::vector<std::string> Unsealed(std::vector<std::string> lines) {
    for (std::string& line : lines) {
        if (!common::IsSealedValue(line)) continue;
        auto plain = Sealer().Open(line);
        line = plain ? "sealed:" + *plain : "unopenable";
    }
    return lines;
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
    if (!common::SavePatternFile(saved, first->pattern, Sealer())) return 0;
    auto second = Load(saved);
    if (!second) __builtin_trap();  // the program cannot read back what it wrote
    const std::string again = Folder() + "again.hxp";
    if (!common::SavePatternFile(again, second->pattern, Sealer())) __builtin_trap();
    auto a = platform::ReadTextFile(saved);
    auto b = platform::ReadTextFile(again);
    if (!a || !b || Unsealed(a->lines) != Unsealed(b->lines))
        __builtin_trap();  // a save changed it
    return 0;
}
