/*
 * Test double of platform::Volumes driven by public fields a test sets before each call: Describe
 * returns `facts` for any absolute path, Space returns `space` or EIO when it is empty, and
 * ProbeWrite fails with EROFS unless `writable`.
 */
#pragma once

#include <cerrno>
#include <optional>

#include "platform/Volumes.h"

namespace hx::test {

// Volumes of a made-up medium: every path lies on `facts`, with `space` free.
class FakeVolumes : public platform::Volumes {
public:
    platform::VolumeFacts facts{"/media/stick", "vfat", "/dev/sdb1", "", false, false, false};
    std::optional<platform::DiskSpace> space = platform::DiskSpace{8000000000, 1234567};
    bool writable = true;
    bool described = true;
    // Mutable so the const ProbeWrite can count its calls; tests reset it to zero and compare it
    // afterwards.
    mutable int probes = 0;

    Result<platform::VolumeFacts> Describe(const std::string& path) const override {
        if (!described || path.empty() || path[0] != '/') {
            return Result<platform::VolumeFacts>::Error(EINVAL);
        }
        return facts;
    }
    Result<platform::DiskSpace> Space(const std::string&) const override {
        if (!space) return Result<platform::DiskSpace>::Error(EIO);
        return *space;
    }
    Status ProbeWrite(const std::string&) const override {
        ++probes;
        return writable ? Status::Ok() : Status::Error(EROFS);
    }
};

}  // namespace hx::test
