#include <cerrno>
#include <cstring>

#include "engine/cipher/CryptMode.h"
#include "engine/copy/CopyFileBuffered.h"
#include "engine/copy/FileCopyCore.h"

namespace hx::engine {
namespace {

// The chunks of a file that must keep the size it had when the stream began. Reading stops
// at that size, so a file that grows is noticed instead of giving a chunk that is no whole
// number of blocks in the middle of the output; one that shrinks ends early instead of
// waiting forever for bytes that never come.
class ChunkReader {
public:
    ChunkReader(platform::ReadableFile& in, std::uint64_t size, std::size_t chunk)
        : in_(in), size_(size), chunk_(chunk) {}

    bool AtEnd() const { return read_ == size_; }

    // Fills `buffer` with the next chunk, whole unless it is the file's last.
    Result<std::size_t> Next(std::uint8_t* buffer) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk_, size_ - read_));
        std::size_t got = 0;
        while (got < want) {
            auto n = in_.Read(reinterpret_cast<char*>(buffer) + got, want - got);
            if (!n) return n;
            if (*n == 0) return Result<std::size_t>::Error(kSourceChanged);
            got += *n;
        }
        read_ += got;
        if (AtEnd()) {
            char probe;
            auto n = in_.Read(&probe, 1);
            if (!n) return n;
            if (*n != 0) return Result<std::size_t>::Error(kSourceChanged);
        }
        return got;
    }

private:
    platform::ReadableFile& in_;
    const std::uint64_t size_;
    const std::size_t chunk_;
    std::uint64_t read_ = 0;
};

Status WriteAll(platform::ReplacementFile& out, const std::uint8_t* data, std::size_t n) {
    return out.Write(reinterpret_cast<const char*>(data), n).status();
}

void ShowProgress(EngineHost& host, std::uint64_t done, std::uint64_t total) {
    if (total > 0) host.SetFileProgress(FileProgressPercent(done, total));
}

// Between chunks: true when the user asked to stop, with the display put back at rest.
bool Cancelled(EngineHost& host) {
    if (!host.Run().CancelRequested) return false;
    host.SetFileProgress(0);
    host.SetDestinationCaption(kDestinationCaption);
    return true;
}

void ShowDone(EngineHost& host) {
    host.SetFileProgressMax(100);
    host.SetFileProgress(0);
}

}  // namespace

Result<std::uint64_t> TCrypt_Main::EncryptStream(platform::ReadableFile& in,
                                                 platform::ReplacementFile& out, EngineHost& host) {
    using R = Result<std::uint64_t>;
    ResetEncrypt();
    auto info = in.Info();
    if (!info) return R::Error(info.error());
    const std::uint64_t size = info->size;
    ChunkReader reader(in, size, ChunkSize());
    std::vector<std::uint8_t> buffer(EncryptedSize(ChunkSize()));
    std::uint8_t* data = buffer.data();
    std::uint64_t written = 0;

    auto n = reader.Next(data);
    if (!n) return R::Error(n.error());
    for (;;) {
        if (reader.AtEnd()) {
            const std::size_t last = EncryptFinal(data, data, *n);
            if (Status s = WriteAll(out, data, last); !s) return R::Error(s.error());
            ShowDone(host);
            return written + last;
        }
        EncryptBlocks(data, data, *n);
        if (Status s = WriteAll(out, data, *n); !s) return R::Error(s.error());
        written += *n;
        n = reader.Next(data);
        if (!n) return R::Error(n.error());
        host.ProcessPendingMessages();
        ShowProgress(host, written, size);
        if (Cancelled(host)) return R::Error(ECANCELED);
    }
}

Result<std::uint64_t> TCrypt_Main::DecryptStream(platform::ReadableFile& in,
                                                 platform::ReplacementFile& out, EngineHost& host) {
    using R = Result<std::uint64_t>;
    ResetDecrypt();
    auto info = in.Info();
    if (!info) return R::Error(info.error());
    const std::uint64_t size = info->size;
    ChunkReader reader(in, size, ChunkSize());

    // Padding may claim up to 255 bytes, more than a short last chunk holds, so the last
    // deciphered bytes of each chunk wait at the front of the buffer until the next is known.
    constexpr std::size_t kHeld = 256;
    std::vector<std::uint8_t> buffer(kHeld + ChunkSize());
    std::uint8_t* data = buffer.data();
    std::size_t held = 0;
    std::uint64_t written = 0;

    auto n = reader.Next(data);
    if (!n) return R::Error(n.error());
    for (;;) {
        if (reader.AtEnd()) {
            std::size_t keep = held + *n;
            if (Padding() != PaddingMode::None) {
                if (*n % BlockSize() != 0) return R::Error(EBADMSG);
                DecryptBlocks(data + held, data + held, *n);
                auto stripped = StripPadding(data, keep);
                if (!stripped) return R::Error(stripped.error());
                keep = *stripped;
            } else {
                DecryptBlocks(data + held, data + held, *n);  // a partial tail stays as it is
            }
            if (Status s = WriteAll(out, data, keep); !s) return R::Error(s.error());
            ShowDone(host);
            return written + keep;
        }
        host.ProcessPendingMessages();
        DecryptBlocks(data + held, data + held, *n);
        const std::size_t flush = held + *n - kHeld;
        if (Status s = WriteAll(out, data, flush); !s) return R::Error(s.error());
        written += flush;
        std::memmove(data, data + flush, kHeld);
        held = kHeld;
        n = reader.Next(data + held);
        if (!n) return R::Error(n.error());
        host.ProcessPendingMessages();
        ShowProgress(host, written + held, size);
        if (Cancelled(host)) return R::Error(ECANCELED);
    }
}

}  // namespace hx::engine
