#include "engine/cipher/EncryptedCopy.h"

#include <cerrno>

#include <sys/stat.h>

#include "engine/cipher/FileCipher.h"
#include "engine/copy/CopyFileBuffered.h"
#include "engine/copy/FileMetadata.h"
#include "platform/Attributes.h"
#include "platform/Paths.h"

namespace hx::engine {
namespace {

enum class Direction { Encrypt, Decrypt };

// Ends a copy that did not complete: the temporary file goes, the old destination stays.
bool Abandon(Engine& engine, platform::ReplacementFile* replacement, int errorCode) {
    if (replacement)
        replacement->Discard();
    if (errorCode != 0)
        engine.run().LastErrorCode = errorCode;
    engine.host().SetFileProgress(0);
    engine.host().SetDestinationCaption(kDestinationCaption);
    return false;
}

bool CipherCopyFile(Engine& engine, const std::string& source, const std::string& dest,
                    const std::string& keyText, Direction direction) {
    EngineHost& host = engine.host();
    const PatternOptions& options = engine.options();
    engine.state().CurrentCipherKey = keyText;
    host.SetDestinationCaption(std::string(kDestinationCaption) + " " +
                               platform::DisplayPath(platform::FileNameOf(source)) + " 処理中...");

    auto input = engine.fs().OpenRead(source);
    auto info = input ? (*input)->Info() : Result<platform::FileInfo>::Error(input.error());
    if (!info)
        return Abandon(engine, nullptr, info.error());
    auto output = engine.fs().CreateReplacement(dest);
    if (!output)
        return Abandon(engine, nullptr, output.error());
    platform::ReplacementFile& replacement = **output;

    {
        auto cipher = CreateFileCipher(engine);
        auto streamed = direction == Direction::Encrypt
                            ? cipher->EncryptStream(**input, replacement, host)
                            : cipher->DecryptStream(**input, replacement, host);
        if (!streamed) {
            const int code = streamed.error();
            return Abandon(engine, &replacement, code == ECANCELED ? 0 : code);
        }
    }
    // A stream of one chunk never looks at the cancel flag itself.
    if (engine.run().CancelRequested)
        return Abandon(engine, &replacement, 0);

    host.SetFileProgress(0);
    host.SetDestinationCaption(kDestinationCaption);
    host.ProcessPendingMessages();

    // The finished copy gets the source's metadata while still under its temporary name, as
    // the plain copy does.
    CopyFileTimes(source, replacement.TempPath());
    (void)fchmod(replacement.Fd(), info->mode & 0777);
    const std::uint32_t sourceWord = platform::GetAttributes(source);
    if (sourceWord != platform::kAttrInvalid) {
        (void)platform::SetAttributesFd(replacement.Fd(), platform::FileNameOf(dest), sourceWord);
    }
    CopyCompression(source, replacement.TempPath(),
                    options.CBox24() ? kForceFileCompression : kMirrorFileCompression);
    if (Status committed = replacement.Commit(); !committed) {
        return Abandon(engine, &replacement, committed.error());
    }

    if (direction == Direction::Encrypt && options.RButton_Archive() &&
        options.CBox_Archive_clear() && sourceWord != platform::kAttrInvalid) {
        (void)platform::SetAttributes(source, sourceWord & ~platform::kAttrArchive);
    }
    return true;
}

}  // namespace

bool EncryptCopyFile(Engine& engine, const std::string& source, const std::string& dest,
                     const std::string& keyText) {
    return CipherCopyFile(engine, source, dest, keyText, Direction::Encrypt);
}

bool DecryptCopyFile(Engine& engine, const std::string& source, const std::string& dest,
                     const std::string& keyText) {
    return CipherCopyFile(engine, source, dest, keyText, Direction::Decrypt);
}

}  // namespace hx::engine
