#pragma once

#include <cstdint>
#include <string>

#include "engine/base/ItemRecords.h"
#include "platform/Volumes.h"

// The looks at a run's destination: whether it is on the network, the drive checks, the volume
// label comparison and the free-space display with the notice mail's lines.
namespace hx::mainwin::run {

// A "//host/share" path, or a path on a network file system.
bool IsNetworkDestination(const std::string& path, const platform::Volumes& volumes);

// The share part of a network path ("//server/share" of "//server/share/dir"), or the mount
// source of the file system that holds it; a local path's mount point.
std::string DrivePart(const std::string& path, const platform::Volumes& volumes);

enum class DriveCheck {
    Ok,
    NoRoot,          // the path has no file system to live on (relative, or unreadable)
    MediumNotReady,  // a removable medium that cannot be written: ask
    OpticalRefused,  // an optical medium that cannot be written: refuse
};
// The checks of a local destination: its root, and a write probe at the root of a removable
// or optical medium.
DriveCheck CheckDestinationDrive(const std::string& path, const platform::Volumes& volumes);

// With the check on: a network destination always mismatches; otherwise the label of the
// destination's file system and `expected`, both with blanks trimmed, differ. A file system
// that cannot be looked at mismatches, so the run asks.
bool VolumeLabelMismatch(bool checkOn, const std::string& path, const std::string& expected,
                         const platform::Volumes& volumes);

// The destination row's free-space and file-system columns.
struct DestinationColumns {
    std::string freeSpace;
    std::string fileSystem;
};
// Unit 1 shows bytes and fills the mail's free-space lines (and the remembered free bytes);
// unit 2 shows megabytes and leaves the mail alone. Other units show bytes without the mail.
DestinationColumns ShowDestinationFreeSpace(int unit, const std::string& path,
                                            const platform::Volumes& volumes,
                                            engine::TMailMsg& mail);

}  // namespace hx::mainwin::run
