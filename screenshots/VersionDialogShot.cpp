// The version dialog after a check: the result, the download buttons and the news lines.
#include "mainwin/MainWindowOutsideView.h"
#include "screenshots/SandboxMainWindow.h"
#include "screenshots/Shots.h"
#include "tools/TAboutBox.h"

namespace {

hx::shots::RegisterShot shot("version-dialog", [](hx::shots::ShotContext& context) {
    hx::shots::SandboxMainWindow sandbox;
    hx::mainwin::MainWindowOutsideView view(*sandbox.window);
    hx::mainwin::commands::MainToolHost host(view);
    hx::tools::AboutBoxParts parts;
    parts.memory = hx::platform::MemoryStatus{16ull << 30, 9ull << 30};
    hx::tools::TAboutBox box(host, parts);
    hx::tools::VersionFile file;
    file.numberText = QStringLiteral("2200");
    file.number = 2200;
    file.news = {QStringLiteral("2026/12/01 Ver 2.2.0.0 を公開しました。"),
                 QStringLiteral("世代管理エクスプローラの表示を速くしました。"),
                 QStringLiteral("通知メールの送信を改善しました。"), QString()};
    // The same version as the program's: a newer one would first ask through a real box.
    box.ShowVersionFile(file);
    context.SaveWidget(box, QStringLiteral("version-dialog"));
});

}  // namespace
