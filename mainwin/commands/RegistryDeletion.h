#pragma once

namespace hx::mainwin {
class TFrmMain;
}

// The commands that delete the program's stored settings.
namespace hx::mainwin::commands {

// `Action_gamensize_del`: after Yes, the window-layout key `Window` (the option tool's window
// values below it too); then the window closes without writing the layout back.
void DeleteWindowLayout(TFrmMain& window);
// `Action_hx2000_regdel`: after Yes, every setting of both programs except the cipher-key
// material, without which backups made under a user's own material would no longer decrypt;
// then the window closes without writing anything back.
void DeleteAllSettings(TFrmMain& window);
// `Action_hx98_regdel`: the keys of the two earlier products of the line, from the same store.
void DeleteOlderProductSettings(TFrmMain& window);

}  // namespace hx::mainwin::commands
