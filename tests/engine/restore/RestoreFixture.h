#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/restore/RestoreFolder.h"
#include "platform/Attributes.h"
#include "platform/FileInfo.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TempDir.h"

namespace hx::engine {

// A fresh temporary folder for a backup folder bk/ and a restore folder out/, a host that
// records what a restore shows, progress included, and an engine on that host.
class RestoreFixture : public ::testing::Test {
protected:
    using Lines = std::vector<std::string>;
    static constexpr std::int64_t kT0 = 1600000000;  // file times of the fixtures

    // The engine goes through `faulty`, copying one file at a time, or with `realFileSystem`
    // straight to the file system, where copy workers may run: the faults' counters are not
    // shared between threads.
    explicit RestoreFixture(bool realFileSystem = false)
        : engine(host, realFileSystem ? platform::RealFileSystem() : faulty) {
        host.run.ShowProgress = true;
    }

    test::TempDir dir;
    test::RecordingHost host;
    test::FaultyFileSystem faulty;
    Engine engine;

    std::string Bk(const std::string& relative) { return dir / ("bk/" + relative); }
    std::string Out(const std::string& relative) { return dir / ("out/" + relative); }

    // A file below the temporary folder, its folders made, with the time kT0; one that is there
    // already is replaced even when read-only.
    void File(const std::string& relative, const std::string& content) {
        test::PlaceFile(dir / relative, content, kT0);
    }

    bool Restore() { return RestoreFolder(engine, Bk(""), dir / "out"); }
};

}  // namespace hx::engine
