#include "engine/cipher/EncryptedCopy.h"

#include <cerrno>

#include "engine/cipher/FileCipher.h"
#include "engine/copy/CopyCompletion.h"
#include "engine/copy/CopyFileBuffered.h"
#include "platform/Attributes.h"
#include "platform/Paths.h"

namespace hx::engine {
namespace {

enum class Direction { Encrypt, Decrypt };

bool CipherCopyFile(Engine& engine, const CopyRoots& roots, const std::string& source,
                    const std::string& dest, const std::string& keyText, Direction direction) {
    EngineHost& host = engine.host();
    engine.state().CurrentCipherKey = keyText;
    host.SetDestinationCaption(ProcessingCaption(source));

    auto input = engine.fs().OpenRead(source);
    auto info = input ? (*input)->Info() : Result<platform::FileInfo>::Error(input.error());
    if (!info) return AbandonCopy(engine, nullptr, info.error());
    const CopyPlan plan = CopyPlanFor(engine, roots, dest);
    auto output = engine.fs().CreateReplacement(dest, plan.root);
    if (!output) return AbandonCopy(engine, nullptr, output.error());
    platform::ReplacementFile& replacement = **output;

    {
        auto cipher = CreateFileCipher(engine);
        auto streamed = direction == Direction::Encrypt
                            ? cipher->EncryptStream(**input, replacement, host)
                            : cipher->DecryptStream(**input, replacement, host);
        if (!streamed) {
            const int code = streamed.error();
            return AbandonCopy(engine, &replacement, code == ECANCELED ? 0 : code);
        }
    }
    // A stream of one chunk never looks at the cancel flag itself.
    if (engine.run().CancelRequested) return AbandonCopy(engine, &replacement, 0);

    host.SetFileProgress(0);
    host.SetDestinationCaption(kDestinationCaption);
    host.ProcessPendingMessages();

    const std::uint32_t sourceWord = platform::GetAttributesFd((*input)->Fd(), source);
    ApplyCopyMetadata(replacement, dest, *info, sourceWord, plan.forceCompression);
    if (Status committed = replacement.Commit(); !committed) {
        return AbandonCopy(engine, &replacement, committed.error());
    }

    if (direction == Direction::Encrypt && plan.clearSourceArchive) {
        ClearSourceArchiveBit((*input)->Fd(), source, sourceWord);
    }
    return true;
}

}  // namespace

bool EncryptCopyFile(Engine& engine, const CopyRoots& roots, const std::string& source,
                     const std::string& dest, const std::string& keyText) {
    return CipherCopyFile(engine, roots, source, dest, keyText, Direction::Encrypt);
}

bool DecryptCopyFile(Engine& engine, const CopyRoots& roots, const std::string& source,
                     const std::string& dest, const std::string& keyText) {
    return CipherCopyFile(engine, roots, source, dest, keyText, Direction::Decrypt);
}

}  // namespace hx::engine
