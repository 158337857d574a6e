/*
 * Refuses to start when HOME is not absolute. It writes an English line to standard error and
 * shows a Japanese warning box, both using the display form of the HOME value.
 */
#include "uishared/dialogs/RelativeHome.h"

#include <cstdio>

#include "platform/Paths.h"
#include "platform/SystemNames.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::uishared {

QString RelativeHomeText(const std::string& home) {
    return QStringLiteral(
               "ホームフォルダー（HOME）が絶対パスではないため、起動を中止しました。\n"
               "HOME: %1\n"
               "HOME に絶対パスを設定してから起動してください。")
        .arg(QString::fromStdString(platform::DisplayPath(home)));
}

bool RefuseRelativeHome(DialogService& dialogs, const char* program) {
    const std::string home = platform::RelativeHome();
    // An empty result lets the start go on.
    if (home.empty()) return false;
    // Standard error first, so the reason is printed even where no box can be shown.
    std::fprintf(stderr, "%s: HOME is not an absolute path (%s); not started\n", program,
                 platform::DisplayPath(home).c_str());
    dialogs.Message(nullptr, RelativeHomeText(home), BoxIcon::Warning);
    return true;
}

}  // namespace hx::uishared
