// The clipboard history window with all three histories filled from copies.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>

#include "common/settings/ToolSettings.h"
#include "mainwin/MainWindowOutsideView.h"
#include "screenshots/SandboxMainWindow.h"
#include "screenshots/Shots.h"
#include "tools/TFrmClip.h"

namespace {

hx::shots::RegisterShot clipHistory("clip-history", [](hx::shots::ShotContext& context) {
    hx::shots::SandboxMainWindow sandbox;
    (void)sandbox.store.WriteBool(hx::common::usertools::kGetClip, true);
    hx::mainwin::MainWindowOutsideView view(*sandbox.window);
    hx::mainwin::commands::MainToolHost host(view);
    // The clock passed here returns one fixed time, so every entry copied below gets the same time
    // on every run.
    hx::tools::TFrmClip clip(host, QApplication::clipboard(),
                             [] { return std::time_t{1231110189}; });
    const QString home = QDir::homePath();
    // The folder is made so that the second copied text names a folder that exists.
    QDir(home).mkpath(QStringLiteral("書類/見積書"));
    // Seven texts are copied one after another, mixing folder paths, web addresses and plain text,
    // so that the three histories are filled.
    for (const QString& text :
         {QStringLiteral("/tmp"), home + QStringLiteral("/書類/見積書"), home,
          QStringLiteral("http://www.example.com/"), QStringLiteral("http://www.example.jp/news/"),
          QStringLiteral("会議は 15 時から第二会議室で行います。"),
          QStringLiteral("発注番号 A-1024\n納期 来週金曜日")}) {
        // Each copy needs its own QMimeData, because QClipboard::setMimeData takes ownership of
        // the object it is given.
        auto* data = new QMimeData;
        data->setText(text);
        QApplication::clipboard()->setMimeData(data);
    }
    context.SaveWidget(clip, QStringLiteral("clip-history"));
});

}  // namespace
