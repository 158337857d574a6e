#pragma once

#include <QStringList>
#include <memory>

#include "common/paths/DataFolder.h"
#include "common/settings/SettingsStore.h"
#include "sqltool/TFrmsql.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::shots {

// The option tool's window after a start that schedules nothing ("-no"), over the sandbox's own
// settings and data folder, with real boxes, no notification area and no beep.
struct SandboxOptionTool {
    uishared::QtDialogService dialogs;
    common::SettingsStore store{common::SettingsStore::UserFolder()};
    std::unique_ptr<sqltool::TFrmsql> window;

    SandboxOptionTool() {
        sqltool::SqlToolServices services(dialogs, store);
        services.dataFolder = common::ProgramFolder();
        services.trayAvailable = [] { return false; };
        services.beep = [] {};
        window = std::make_unique<sqltool::TFrmsql>(std::move(services));
        window->FormCreate({QStringLiteral("-no")});
    }
};

}  // namespace hx::shots
