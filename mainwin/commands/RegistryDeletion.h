#pragma once

#include <QString>

namespace hx::common {
class SettingsChanges;
}

// The commands that delete the program's stored settings.
namespace hx::mainwin::commands {

class ProgramFiles;
class WindowBoxes;
class WindowClosing;

// Lives as long as the window.
class RegistryDeletion {
public:
    RegistryDeletion(WindowBoxes& boxes, ProgramFiles& program, WindowClosing& closing)
        : boxes_(boxes), program_(program), closing_(closing) {}

    // `Action_gamensize_del`: after Yes, the window-layout key `Window` (the option tool's
    // window values below it too); then the window closes without writing the layout back.
    void DeleteWindowLayout();
    // `Action_hx2000_regdel`: after Yes, every setting of both programs except the cipher-key
    // material, without which backups made under a user's own material would no longer
    // decrypt; then the window closes without writing anything back.
    void DeleteAllSettings();
    // `Action_hx98_regdel`: the keys of the two earlier products of the line, from the same
    // store.
    void DeleteOlderProductSettings();

private:
    void DeleteAndClose(const QString& question, const common::SettingsChanges& deletion,
                        const QString& done);

    WindowBoxes& boxes_;
    ProgramFiles& program_;
    WindowClosing& closing_;
};

}  // namespace hx::mainwin::commands
