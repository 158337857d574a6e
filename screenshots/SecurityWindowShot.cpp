// The main window with its result pane and lists coloured from the stored log-window look, and
// the security window laid over it.
#include <QPlainTextEdit>

#include "common/settings/PaneStyleSettings.h"
#include "mainwin/TFrmhide.h"
#include "screenshots/SandboxMainWindow.h"
#include "screenshots/Shots.h"
#include "ui_TFrmMain.h"

namespace {

using hx::common::SettingsStore;

// Writes the look of the result pane and the lists into the store: a background colour, a font
// colour, a size, a font name and a style set for each.
void StoreLook(SettingsStore& store) {
    // The colours are given as unsigned values and cast to int32_t for WriteDirectInteger, so a
    // value with its top bit set would be stored as negative.
    auto integer = [&](const hx::common::SettingDef& setting, std::uint32_t value) {
        (void)store.WriteDirectInteger(setting, static_cast<std::int32_t>(value));
    };
    integer(hx::common::panestyle::kLogBackColor, 0x00402010);  // dark blue
    integer(hx::common::panestyle::kLogFontColor, 0x0080FFC0);  // light green
    integer(hx::common::panestyle::kLogFontSize, 10);
    (void)store.WriteText(hx::common::panestyle::kLogFontName, "Noto Sans Mono CJK JP");
    (void)store.WriteText(hx::common::panestyle::kLogFontStyle, "[fsBold]");
    integer(hx::common::panestyle::kLstBackColor, 0x00E0F8FF);  // cream
    integer(hx::common::panestyle::kLstFontColor, 0x00800000);  // navy
    integer(hx::common::panestyle::kLstFontSize, 10);
    (void)store.WriteText(hx::common::panestyle::kLstFontName, "Noto Sans CJK JP");
    (void)store.WriteText(hx::common::panestyle::kLstFontStyle, "[]");
}

// Three sources, the last of them a single file rather than a folder, and one destination.
hx::common::Pattern SamplePattern() {
    hx::common::Pattern pattern;
    for (const char* path : {"/home/yamada/文書/", "/home/yamada/写真/2026/", "/etc/hosts"}) {
        hx::common::SourceItemRow row;
        row.path = path;
        pattern.sources.push_back(row);
    }
    hx::common::DestinationRow destination;
    destination.path = "/media/backup/yamada";
    pattern.destinations.push_back(destination);
    return pattern;
}

// Both registrations call this with their own fresh sandbox: without a cover it saves the window
// with the stored look, and with a cover it saves the security window instead.
void TakeShots(hx::shots::ShotContext& context, bool withCover) {
    hx::shots::SandboxMainWindow sandbox;
    // The look is written after the sandbox's start-up but before show.
    StoreLook(sandbox.store);  // the window's showing picks it up
    hx::mainwin::TFrmMain& window = *sandbox.window;
    // The fixed geometry keeps the picture's size the same on every machine.
    window.setGeometry(40, 40, 760, 600);
    window.show();
    window.ShowPattern(SamplePattern());
    // The pattern is marked saved right after it is shown, then the run actions are updated for
    // it.
    window.MarkPatternSaved();
    window.UpdateRunActions();
    QPlainTextEdit& pane = *window.ui().RichEdit1;
    // Three lines are appended straight into the result pane, so it has text to show in the stored
    // colours and fonts.
    pane.appendPlainText(
        QStringLiteral("【Default】 ---- 処理開始 ---- 2026年12月14日 9時00分00秒"));
    pane.appendPlainText(QStringLiteral("更新ファイル数 12"));
    pane.appendPlainText(
        QStringLiteral("【Default】 ---- 処理終了 ---- 2026年12月14日 9時00分04秒"
                       "　エラー数 0"));
    // Without a cover, the shot stops here and never opens the security window.
    if (!withCover) {
        context.SaveWidget(window, QStringLiteral("main-window-log-look"));
        return;
    }
    // The security action opens the window, a picture of the screen is taken, and the window is
    // closed if SecurityWindow returns one.
    window.ui().Action_security->trigger();
    context.SaveScreen(QStringLiteral("security-window"));
    if (auto* cover = window.SecurityWindow()) cover->close();
}

hx::shots::RegisterShot look("main-window-log-look",
                             [](hx::shots::ShotContext& c) { TakeShots(c, false); });
hx::shots::RegisterShot cover("security-window",
                              [](hx::shots::ShotContext& c) { TakeShots(c, true); });

}  // namespace
