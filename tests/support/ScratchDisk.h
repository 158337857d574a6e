#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace hx::test {

// A small disk of a test's own: an image file made with mkfs, attached to a loop device and
// mounted on a fresh folder; unmounted and detached when it goes, also after a failed
// assertion. Needs root, the loop devices and the tools; a test skips with unavailable().
class ScratchDisk {
public:
    enum class Kind {
        Exfat,  // through FUSE (exfat-fuse): names without regard to letter case, coarse times
        Ext4,
    };

    explicit ScratchDisk(Kind kind, std::uint64_t megabytes = 64);
    ~ScratchDisk();
    ScratchDisk(const ScratchDisk&) = delete;
    ScratchDisk& operator=(const ScratchDisk&) = delete;

    // Why there is no disk ("" when it is mounted): not root, a tool missing, a refused mount.
    const std::string& unavailable() const { return unavailable_; }
    // The mounted disk's top folder, without a trailing "/".
    const std::string& root() const { return mountPoint_; }
    // Takes the disk away from its mount point at once, while open files keep it alive for
    // their holders (umount -l), as a disk unplugged under a running program. True when done.
    bool DetachLazily();

private:
    TempDir dir_;  // first, so the image and the mount point go after the unmount
    std::string mountPoint_;
    std::string device_;
    bool mounted_ = false;
    std::string unavailable_;
};

// Runs `argv` (found on PATH), its output into `output` when given, else discarded; the exit
// status, or -1 when it could not be run.
int RunTool(const std::vector<std::string>& argv, std::string* output = nullptr);

}  // namespace hx::test
