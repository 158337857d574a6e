#include "mainwin/ProgramBlock.h"

#include <QApplication>
#include <QClipboard>
#include <cstdio>
#include <cstdlib>

#include "common/settings/SettingsStore.h"
#include "mainwin/PatternFiles.h"
#include "mainwin/ProgramPaths.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/commands/MainToolHost.h"
#include "mainwin/dialogs/DialogService.h"
#include "platform/ErrorText.h"
#include "platform/SingleInstanceLock.h"
#include "tools/TFrmClip.h"
#include "tools/TFrmWiz.h"

namespace hx::mainwin {

namespace {

bool Unset(const char* name) {
    const char* value = std::getenv(name);
    return !value || !*value;
}

}  // namespace

void ChooseHeadlessPlatform() {
    if (Unset("DISPLAY") && Unset("WAYLAND_DISPLAY") && Unset("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
}

int RunMainProgram(const QStringList& arguments, DialogService& dialogs,
                   const std::function<void(TFrmMain&)>& prepare) {
    // Before the first box: boxes take the application's title as theirs.
    QApplication::setApplicationName(QStringLiteral("Hozonix2000"));
    auto attempt = platform::TryAcquireInstanceLock(kInstanceName);
    if (attempt.ok() && attempt->heldElsewhere()) {
        QApplication::beep();
        dialogs.Message(nullptr, QString::fromUtf8(kAlreadyRunning));
        return 0;
    }
    if (!attempt.ok()) {
        // Better to run unguarded than not at all; say why.
        std::fprintf(stderr, "hx2000: single-instance lock: %s\n",
                     platform::ErrorText(attempt.error()).c_str());
    }
    common::SettingsStore store(
        common::SettingsStore::UserFolder(), [&dialogs](const common::SettingsReport& report) {
            dialogs.Message(nullptr, QString::fromStdString(report.text), BoxIcon::Warning);
        });
    PatternFiles patterns(store, dialogs);
    QDialog* clipWindow = nullptr;
    MainWindowServices services(dialogs, store, ProgramFolder(), &patterns);
    services.tools.wizard = [](tools::ToolHost& host) {
        return std::make_unique<tools::TFrmWiz>(host);
    };
    services.tools.clip = [&clipWindow] { return clipWindow; };
    TFrmMain window(std::move(services));
    patterns.SetOwner(&window);
    if (prepare) prepare(window);
    const StartupState& state = window.StartUp(ParseCommandLine(arguments));
    // Right after the main window, which has opened the history file by now; it goes before
    // the main window does, so no late clipboard change reaches a closed window.
    commands::MainToolHost clipHost(window);
    tools::TFrmClip clip(clipHost, QGuiApplication::clipboard());
    clipWindow = &clip;
    // The start-up pattern chooser joins here once it exists.
    if (state.EndProgram) return 0;  // a run asked for by "-s"/"-sr" ends the program
    if (!state.StartHidden) window.show();
    return QApplication::exec();
}

}  // namespace hx::mainwin
