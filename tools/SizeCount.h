#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/pattern/Pattern.h"

namespace hx::platform {
class Volumes;
}

namespace hx::tools {

struct SizeFigures {
    std::uint64_t files = 0;
    std::uint64_t folders = 0;
    std::uint64_t bytes = 0;
    // The bytes in whole megabytes, as last shown (remainder dropped).
    std::uint64_t megabytes = 0;
};

// What the count tells the window while it walks.
class SizeCountListener {
public:
    virtual ~SizeCountListener() = default;
    // Checked before each entry; a true answer ends the walk, keeping what was counted.
    virtual bool Cancelled() const = 0;
    // A folder below a source is about to be counted; `listed` is the folder holding it.
    virtual void FolderEntered(const std::string& listed, const SizeFigures& figures) = 0;
    // A file was added. Normal mode only: fast mode shows the figures at the end.
    virtual void FileCounted(const SizeFigures& figures) = 0;
    // A source file was added.
    virtual void SourceFileCounted(const SizeFigures& figures) = 0;
    // The window may repaint and take clicks now.
    virtual void Pump() = 0;
};

// Counts the files, folders and bytes of the checked sources. Folders are walked by their
// entries' kinds and one size look-up per file; folder symlinks are never entered, so a link
// loop ends, and FIFOs and devices are never opened. Hidden folders count, as a run copies
// them. What cannot be listed or sized counts as nothing.
class SizeCount {
public:
    explicit SizeCount(bool fast) : fast_(fast) {}

    SizeFigures Count(const std::vector<common::SourceItemRow>& sources,
                      SizeCountListener& listener);
    bool fast() const { return fast_; }

private:
    void Walk(const std::string& folder, SizeCountListener& listener);

    bool fast_;
    // Lasts from count to count: in normal mode the window is pumped every fourth odd file.
    int messageCounter_ = 0;
    SizeFigures figures_;
};

// The destination's free space in megabytes (not rounded): the file system holding the first
// destination row's path, or its nearest existing folder. None without a row, for a "//"
// network path, or when the query fails.
std::optional<double> DestinationFreeMegabytes(const std::vector<common::DestinationRow>& rows,
                                               const platform::Volumes& volumes);

// The window's value texts.
std::string CountText(std::uint64_t count);                 // "12 個"
std::string ByteText(std::uint64_t bytes);                  // "1500B"
std::string KilobyteText(std::uint64_t kilobytes);          // "2 KB"
std::string MegabyteText(std::uint64_t megabytes);          // "約 3 MB"
std::string FreeMegabyteText(double megabytes);             // "約 12,345MB"
std::string FolderProgressText(const std::string& folder);  // "<folder>を計算中"
// The light-hearted verdict for a total of `megabytes` whole megabytes.
std::string SizeVerdict(std::uint64_t megabytes);

inline constexpr char kSizeCancelledText[] = "確認をキャンセルしました";
inline constexpr char kSizeDoneText[] = "容量計算終了";

}  // namespace hx::tools
