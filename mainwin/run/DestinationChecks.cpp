/*
 * Answers questions about a destination path through the Volumes service: whether it is on the
 * network, which share or mount it belongs to, whether its drive can be written, whether its label
 * matches, and the free-space texts. Paths starting with "//" are taken as shares from their text
 * alone in the network, drive-part and label checks, and are never measured for free space.
 * ShowDestinationFreeSpace also writes the notice mail's lines and its remembered byte count,
 * which stay in the caller's mail record between calls.
 */
#include "mainwin/run/DestinationChecks.h"

#include "mainwin/run/RunReport.h"

namespace hx::mainwin::run {

namespace {

constexpr const char* kUnavailable = "取得不可";

// Trims spaces only, not tabs: "  VOL " gives "VOL", and an all-space text gives an empty one.
std::string Trimmed(const std::string& text) {
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

std::string ShareOf(const std::string& path) {
    // The search starts past the leading "//": for "//srv/data/x" the host ends at 5 and the share
    // at 10, giving "//srv/data"; with no slash after the host or the share, the whole path is
    // returned.
    std::size_t host = path.find('/', 2);
    if (host == std::string::npos) return path;
    std::size_t share = path.find('/', host + 1);
    return share == std::string::npos ? path : path.substr(0, share);
}

}  // namespace

bool IsNetworkDestination(const std::string& path, const platform::Volumes& volumes) {
    if (path.rfind("//", 0) == 0) return true;
    auto facts = volumes.Describe(path);
    return facts.ok() && facts->network;
}

std::string DrivePart(const std::string& path, const platform::Volumes& volumes) {
    if (path.rfind("//", 0) == 0) return ShareOf(path);
    auto facts = volumes.Describe(path);
    if (!facts.ok()) return path;
    // A network file system is named by its mount source and a local one by its mount point; a
    // path that cannot be described is returned as given.
    return facts->network ? facts->device : facts->mountPoint;
}

DriveCheck CheckDestinationDrive(const std::string& path, const platform::Volumes& volumes) {
    auto facts = volumes.Describe(path);
    if (!facts.ok()) return DriveCheck::NoRoot;
    if (facts->optical) {
        // Only optical and removable media are probed, at their mount point; other drives pass
        // without a probe.
        return volumes.ProbeWrite(facts->mountPoint).ok() ? DriveCheck::Ok
                                                          : DriveCheck::OpticalRefused;
    }
    if (facts->removable) {
        return volumes.ProbeWrite(facts->mountPoint).ok() ? DriveCheck::Ok
                                                          : DriveCheck::MediumNotReady;
    }
    return DriveCheck::Ok;
}

bool VolumeLabelMismatch(bool checkOn, const std::string& path, const std::string& expected,
                         const platform::Volumes& volumes) {
    if (!checkOn) return false;
    if (path.rfind("//", 0) == 0) return true;
    auto facts = volumes.Describe(path);
    if (!facts.ok()) return true;
    return Trimmed(facts->label) != Trimmed(expected);
}

DestinationColumns ShowDestinationFreeSpace(int unit, const std::string& path,
                                            const platform::Volumes& volumes,
                                            engine::TMailMsg& mail) {
    DestinationColumns columns;
    auto facts = volumes.Describe(path);
    // A share that is not mounted cannot be measured: no share backend connects it.
    auto space = path.rfind("//", 0) == 0 || !facts.ok()
                     ? Result<platform::DiskSpace>::Error(ENOENT)
                     : volumes.Space(path);
    if (!space.ok()) {
        // Whatever the unit, a destination that cannot be measured sets both columns and both mail
        // lines to the unavailable text.
        columns.freeSpace = columns.fileSystem = kUnavailable;
        mail.freeSpace = mail.difference = kUnavailable;
        return columns;
    }
    const std::string root = facts->mountPoint;
    auto freeBytes = static_cast<std::int64_t>(space->freeBytes);
    if (unit == 2) {
        columns.freeSpace = "約 " + GroupedNumber(freeBytes / 1024 / 1024) + " MB";
    } else {
        columns.freeSpace = GroupedNumber(freeBytes) + " バイト";
        if (unit == 1) {
            mail.freeSpace = "バックアップ先 空き容量：" + root + " " + columns.freeSpace;
            // A remembered count of zero means a first measure, and the bytes are stored;
            // otherwise the difference replaces the count, e.g. 7,000 free against 10,000
            // remembered shows -3,000.
            if (mail.freeBytes != 0) {
                mail.freeBytes = static_cast<long double>(freeBytes) - mail.freeBytes;
                mail.difference = "バックアップ先 容量差分：" + root + " " +
                                  GroupedNumber(static_cast<std::int64_t>(mail.freeBytes)) +
                                  " バイト";
            } else {
                mail.freeBytes = static_cast<long double>(freeBytes);
            }
        }
    }
    columns.fileSystem = facts->fsType.empty() ? kUnavailable : facts->fsType;
    return columns;
}

}  // namespace hx::mainwin::run
