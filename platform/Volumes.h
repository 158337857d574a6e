#pragma once

#include <cstdint>
#include <string>

#include "platform/Result.h"

// What the programs ask about the file system that holds a path: where it is mounted, what kind
// of medium it is, its label, and its free space. The mount point stands in for a drive root.
namespace hx::platform {

struct VolumeFacts {
    std::string mountPoint;  // the root of the file system holding the path
    std::string fsType;      // as the kernel names it: "ext4", "vfat", "cifs", ...
    std::string device;      // the mount source
    std::string label;       // the file system's label; empty when it has none
    bool removable = false;  // a removable block device (USB stick, card)
    bool optical = false;    // a CD, DVD or similar medium
    bool network = false;    // a network file system
};

struct DiskSpace {
    std::uint64_t totalBytes = 0;
    std::uint64_t freeBytes = 0;  // available to this user
};

class Volumes {
public:
    virtual ~Volumes() = default;
    // The file system of `path`, or of its nearest existing ancestor when the path does not
    // exist yet. EINVAL for a relative path.
    virtual Result<VolumeFacts> Describe(const std::string& path) const = 0;
    virtual Result<DiskSpace> Space(const std::string& path) const = 0;
    // Creates an empty file of a name no other file has in `folder`, exclusively, closes and
    // removes it. Only a failure to create or close counts; an existing file is never touched.
    virtual Status ProbeWrite(const std::string& folder) const = 0;
};

// Through the process's mount table, statvfs and the block devices' sysfs entries.
const Volumes& SystemVolumes();

// The mount point among `mountPoints` that holds the absolute path `path` (the longest prefix
// that ends at a separator); empty when none does.
std::string HoldingMount(const std::string& path, const std::string* mountPoints,
                         std::size_t count);

}  // namespace hx::platform
