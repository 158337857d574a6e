#pragma once

#include <functional>
#include <string>

#include "common/settings/RegDocument.h"
#include "common/settings/SettingsReport.h"
#include "platform/Result.h"

// The file that holds the store: "user.reg" (REGEDIT4, CP932, CR LF) in the settings folder.
// Both programs use it at once. Readers read it whole without a lock, which is safe because a
// writer never changes the file in place: every change is a read-modify-write under an flock on
// "user.reg.lock" that writes "user.reg.new" and renames it over the store, so a crash never
// leaves a torn store and no writer loses another's change. A store that is a symlink keeps
// being one: the file it leads to is written and replaced in its own folder.
namespace hx::common {

class SettingsFile {
public:
    static constexpr const char* kFileName = "user.reg";

    SettingsFile(std::string folder, const SettingsReportSink& reports);

    const std::string& folder() const { return folder_; }
    const std::string& path() const { return path_; }

    // The store as it is now. A missing store is empty. A store that cannot be read as one is
    // renamed aside ("user.reg.damaged-<time>") and reported, and reads as empty; so is what is
    // no regular file (a FIFO, a device, a folder: the name leading to it goes aside) or too
    // large to be a store. One that cannot be read at all is reported once and reads as empty.
    // Reading never waits on what is at the name.
    RegDocument Read() const;

    // Applies `edit` to the current store and writes the result, all under the lock. The
    // document is written even when `edit` fails part-way, so that what it did before the
    // failure stays done; the result is the edit's failure, or the write's. Nothing is written
    // when nothing changed. A damaged store is kept aside first and the edit starts from an
    // empty one; a damaged store that cannot be kept aside is never overwritten.
    Status Update(const std::function<Status(RegDocument&)>& edit) const;

    // What makes a store damaged: the first line that cannot be read, or the read error of
    // what is no store at all (EISDIR, EINVAL for a FIFO or a device, EFBIG).
    struct StoreDamage {
        int line = 0;
        int notAStore = 0;
    };

private:
    struct Loaded {
        RegDocument document;
        std::string bytes;  // as read; empty when there was no store
        bool existed = false;
    };
    Result<Loaded> LoadLocked() const;
    Status KeepAside(const StoreDamage& damage) const;
    void ReportCannotKeepAside(const StoreDamage& damage, int error) const;

    std::string folder_;
    std::string path_;
    const SettingsReportSink& reports_;
};

}  // namespace hx::common
