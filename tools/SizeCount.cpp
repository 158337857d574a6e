/*
 * Adds up the files, folders and bytes under the checked source rows, and formats those figures
 * and the free space for the size window. Count resets the figures, sizes each source that is a
 * file directly, and hands every other source to Walk. Walk recurses folder by folder and reports
 * through the listener. The listener's Cancelled answer can stop the whole count. The remaining
 * functions only turn numbers into the window's texts.
 */
#include "tools/SizeCount.h"

#include <cmath>

#include "engine/copy/FileMetadata.h"
#include "engine/listtext/ReportTexts.h"
#include "platform/DirectoryWalk.h"
#include "platform/FileInfo.h"
#include "platform/Volumes.h"

namespace hx::tools {

namespace {

constexpr std::uint64_t kMegabyte = 1024 * 1024;

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

}  // namespace

SizeFigures SizeCount::Count(const std::vector<common::SourceItemRow>& sources,
                             SizeCountListener& listener) {
    // messageCounter_ is not reset, so the pump rhythm carries over from the previous count.
    figures_ = SizeFigures{};
    for (const common::SourceItemRow& row : sources) {
        if (!row.checked) continue;
        if (platform::IsExistingFile(row.path)) {
            figures_.bytes += engine::GetFileSize64(row.path);
            figures_.megabytes = figures_.bytes / kMegabyte;
            ++figures_.files;
            listener.SourceFileCounted(figures_);
        } else {
            // A row that is neither an existing file nor a listable folder adds nothing: the
            // listing fails and Walk returns.
            Walk(WithSlash(row.path), listener);
        }
    }
    // Whole megabytes with the remainder dropped: 3,500,000 bytes give 3.
    figures_.megabytes = figures_.bytes / kMegabyte;
    return figures_;
}

void SizeCount::Walk(const std::string& folder, SizeCountListener& listener) {
    if (listener.Cancelled()) return;
    auto entries = platform::ListDirectoryKinds(folder);
    if (!entries) return;
    for (const platform::NamedKind& entry : *entries) {
        if (listener.Cancelled()) return;
        // Short-circuiting keeps the counter still for even file counts and in fast mode.
        if (!fast_ && figures_.files % 2 == 1 && ++messageCounter_ >= 4) {
            listener.Pump();
            messageCounter_ = 0;
        }
        const std::string path = folder + entry.name;
        if (entry.kind == platform::FileKind::Directory) {
            ++figures_.folders;
            listener.FolderEntered(folder, figures_);
            // Fast mode sends no per-file reports, so pumping once per folder is what keeps the
            // window responsive.
            if (fast_) listener.Pump();
            Walk(path + '/', listener);
        } else {
            figures_.bytes += engine::GetFileSize64(path);
            ++figures_.files;
            if (!fast_) {
                figures_.megabytes = figures_.bytes / kMegabyte;
                listener.FileCounted(figures_);
            }
        }
    }
}

std::optional<double> DestinationFreeMegabytes(const std::vector<common::DestinationRow>& rows,
                                               const platform::Volumes& volumes) {
    if (rows.empty()) return std::nullopt;
    const std::string& path = rows.front().path;
    if (path.empty() || path.rfind("//", 0) == 0) return std::nullopt;
    auto space = volumes.Space(path);
    if (!space) return std::nullopt;
    // Example: 5,368,709,120 free bytes give 5120.0.
    return static_cast<double>(space->freeBytes) / 1024 / 1024;
}

std::string CountText(std::uint64_t count) {
    return std::to_string(count) + " 個";
}

std::string ByteText(std::uint64_t bytes) {
    return std::to_string(bytes) + "B";
}

std::string KilobyteText(std::uint64_t kilobytes) {
    return std::to_string(kilobytes) + " KB";
}

std::string MegabyteText(std::uint64_t megabytes) {
    return "約 " + std::to_string(megabytes) + " MB";
}

std::string FreeMegabyteText(double megabytes) {
    // Rounds to the nearest whole megabyte, halves away from zero: 12345.5 is shown as 12,346.
    return "約 " + engine::ThousandsText(static_cast<std::uint64_t>(std::llround(megabytes))) +
           "MB";
}

std::string FolderProgressText(const std::string& folder) {
    return folder + "を計算中";
}

std::string SizeVerdict(std::uint64_t megabytes) {
    struct Band {
        std::uint64_t upTo;
        const char* text;
    };
    static constexpr Band kBands[] = {
        {1, "これなら、フロッピーにもはいるかな。"},
        {5, "ハードディスクに、バックアップしても安心だね"},
        {50, "まだまだハードディスクにいける。"},
        {120, "空き容量に余裕があればハードディスクへバックアップ"},
        {230, "ＭＯ（２３０ＭＢ）があればいける！！"},
        {500, "んー時間かかりますぞ。でも、備えあれば憂え成し"},
        {1000, "大変な量ですね。がんばって！！"},
    };
    // Bands are tried in order, each with an inclusive upper limit. 230 picks the 230 band, 231
    // the 500 band, and anything above 1000 gets the closing text.
    for (const Band& band : kBands)
        if (megabytes <= band.upTo) return band.text;
    return "巨大な空き容量のメディアが必要です。";
}

}  // namespace hx::tools
