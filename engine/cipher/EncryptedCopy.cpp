/*
 * Enciphers or deciphers one file into a replacement for its destination. CipherCopyFile stores
 * the key text in the engine state, builds the copy plan and gives CipherAttempt to
 * CopyOfOneState; EndCopy turns the outcome into the result. Each attempt streams through a new
 * cipher, then checks for a cancel and for a changed source, applies the metadata and commits, and
 * only then may clear the source's archive bit.
 */
#include "engine/cipher/EncryptedCopy.h"

#include <cerrno>
#include <optional>

#include "engine/cipher/FileCipher.h"
#include "engine/copy/CopyCompletion.h"
#include "engine/copy/CopyFileBuffered.h"
#include "platform/Attributes.h"
#include "platform/Paths.h"

namespace hx::engine {
namespace {

enum class Direction { Encrypt, Decrypt };

// One pass of the source as it is now through the cipher; nothing when the source changed
// while its data was read.
std::optional<CopyOutcome> CipherAttempt(Engine& engine, const CopyPlan& plan,
                                         const std::string& source, const std::string& dest,
                                         Direction direction) {
    const auto failed = [](int error) { return CopyOutcome{CopyEnd::Failed, error}; };
    const CopyOutcome cancelled{CopyEnd::Cancelled, 0};
    EngineHost& host = engine.host();
    host.SetDestinationCaption(ProcessingCaption(source));

    auto input = engine.fs().OpenRead(source);
    // An open failure is folded into `info`, so one check covers both steps.
    auto info = input ? (*input)->Info() : Result<platform::FileInfo>::Error(input.error());
    if (!info) return failed(info.error());
    // The replacement is created only once the source opened; every early return drops it
    // unfinished.
    auto output = engine.fs().CreateReplacement(dest, plan.root);
    if (!output) return failed(output.error());
    platform::ReplacementFile& replacement = **output;

    {
        // A new cipher for each attempt starts its chain at the vector, keyed from
        // CurrentCipherKey.
        auto cipher = CreateFileCipher(engine);
        auto streamed = direction == Direction::Encrypt
                            ? cipher->EncryptStream(**input, replacement, host)
                            : cipher->DecryptStream(**input, replacement, host);
        // A cancel becomes the Cancelled outcome with no error code, so none is recorded.
        if (!streamed) return streamed.error() == ECANCELED ? cancelled : failed(streamed.error());
    }
    // A stream of one chunk never looks at the cancel flag itself.
    if (engine.run().CancelRequested) return cancelled;
    // The temporary file goes with `output`.
    if (!StillAsOpened(**input, *info)) return std::nullopt;

    host.SetFileProgress(0);
    host.SetDestinationCaption(kDestinationCaption);
    host.ProcessPendingMessages();

    // The one attribute word serves both the metadata and the later archive-bit clearing.
    const std::uint32_t sourceWord = platform::GetAttributesFd((*input)->Fd(), source);
    // A metadata failure does not stop the commit; its error travels in the outcome instead.
    const Status timed =
        ApplyCopyMetadata(replacement, dest, *info, sourceWord, plan.forceCompression);
    if (Status committed = replacement.Commit(); !committed) return failed(committed.error());

    // Runs only after a successful commit, so a failed copy leaves the archive bit set.
    if (direction == Direction::Encrypt && plan.clearSourceArchive) {
        ClearSourceArchiveBit((*input)->Fd(), source, sourceWord, *info);
    }
    return CopyOutcome{CopyEnd::Copied, 0, timed.ok() ? 0 : timed.error()};
}

bool CipherCopyFile(Engine& engine, const CopyRoots& roots, const std::string& source,
                    const std::string& dest, const std::string& keyText, Direction direction) {
    // Must precede the attempt, since CreateFileCipher reads the key from the engine state.
    engine.state().CurrentCipherKey = keyText;
    const CopyPlan plan = CopyPlanFor(engine, roots, dest);
    const CopyOutcome outcome =
        CopyOfOneState([&] { return CipherAttempt(engine, plan, source, dest, direction); });
    return EndCopy(engine, outcome, dest);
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
