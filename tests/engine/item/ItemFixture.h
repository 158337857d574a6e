#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/item/BackupItem.h"
#include "platform/Attributes.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TempDir.h"

namespace hx::engine {

// The clock of every log line in these tests, and its text in UTC.
inline constexpr std::time_t kNow = 1700000000;
inline const std::string kTime = "2023年11月14日 22時13分20秒";
inline constexpr std::int64_t kT0 = 1600000000;  // file times of the fixtures

// One run's worth of host, engine and arguments over a source folder src/ and a destination
// dst/ in a fresh temporary folder. The run state is as a run sets it up before its first item.
class ItemTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::RecordingHost host;
    Engine engine{host};
    BackupItemArgs args;
    std::vector<int> pauses;

    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        setenv("TZ", "UTC", 1);
        tzset();
        host.options.timeTolerance = false;
        host.run.LogEnabled = true;
        host.run.ListDestinationOnce = true;
        host.run.AskBeforeDelete = true;
        args.sourcePath = Src("");
        args.destinationPath = dir / "dst";
        args.subfolders = true;
        args.simpleLogView = false;
        args.now = [] { return kNow; };
        args.pause = [this](int milliseconds) { pauses.push_back(milliseconds); };
        host.sourceItems = {args.sourcePath};
        test::MakeDirs(dir / "src");
        test::MakeDirs(dir / "dst");
    }

    void TearDown() override {
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    std::string Src(const std::string& relative) { return dir / ("src/" + relative); }
    std::string Dst(const std::string& relative) { return dir / ("dst/" + relative); }

    // A file with content and a fixed modification time.
    void File(const std::string& path, const std::string& content, std::int64_t mtime = kT0) {
        test::MakeDirs(path.substr(0, path.rfind('/')));
        test::WriteFile(path, content);
        test::SetMtime(path, mtime);
    }

    void ReadOnly(const std::string& path) {
        ASSERT_TRUE(
            platform::SetAttributes(path, platform::kAttrReadOnly | platform::kAttrArchive));
    }

    bool Run() { return BackupItem(engine, args); }

    static std::string Copied(const std::string& source, const std::string& dest) {
        return source + " --> " + dest;
    }
    static std::string Logged(const std::string& text) { return text + " " + kTime; }

private:
    std::optional<std::string> savedTz_;
};

}  // namespace hx::engine
