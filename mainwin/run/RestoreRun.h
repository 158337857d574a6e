#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "common/pattern/Pattern.h"
#include "engine/Engine.h"
#include "mainwin/run/RunView.h"
#include "platform/FileSystem.h"
#include "platform/OutsideServices.h"
#include "platform/Volumes.h"

namespace hx::mainwin::run {

// What a restore uses beyond the window; tests put fakes here.
struct RestoreServices {
    const platform::Volumes* volumes = &platform::SystemVolumes();
    platform::ShareLogin* shares = &platform::SystemShareLogin();
    platform::FileSystem* files = &platform::RealFileSystem();
    // Restores one backup folder ("/"-terminated) into the restore folder; empty: the engine.
    std::function<void(engine::Engine&, const std::string& backup, const std::string& restore)>
        restoreFolder;
    std::function<std::tm()> now;  // local time; empty: the clock
};

// The restore page's run: every destination folder of the shown pattern restored into the
// page's restore folder, with the destination login and the probe of the restore folder's
// medium first. It writes to the result pane only. It holds the window's run gate throughout,
// so no run, restore or decryption starts inside it.
class RestoreRun {
public:
    explicit RestoreRun(RunView view, RestoreServices services = {});

    // `shown`: the window's pattern at the click.
    void Button_restroe_runClick(const common::Pattern& shown);

private:
    // The destination login and the restore folder's medium; false when the restore stops.
    bool Checks(const std::string& restoreFolder);
    bool CheckRestoreDrive(const std::string& restoreFolder);
    void Restore(const std::string& restoreFolder);

    RunView view_;
    RestoreServices services_;
    std::vector<common::DestinationRow> destinations_;  // of the shown pattern
    engine::Engine engine_;
};

}  // namespace hx::mainwin::run
