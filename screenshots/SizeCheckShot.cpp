// The size check after counting a small sample tree, with the sandbox's free space.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "mainwin/MainWindowOutsideView.h"
#include "platform/Volumes.h"
#include "screenshots/SandboxMainWindow.h"
#include "screenshots/Shots.h"
#include "tools/TFrmSize.h"

namespace {

using hx::common::DestinationRow;

// A destination row with only its path set.
DestinationRow Destination(const std::string& path) {
    DestinationRow row;
    row.path = path;
    return row;
}

hx::shots::RegisterShot shot("size-check", [](hx::shots::ShotContext& context) {
    hx::shots::SandboxMainWindow sandbox;
    hx::mainwin::MainWindowOutsideView view(*sandbox.window);
    hx::mainwin::commands::MainToolHost host(view);
    QTemporaryDir sample;
    // Forty files spread over subfolders 0 to 3 (i / 10). Each is sized by resize alone, to 150000
    // + i * 1000 bytes: img0 is 150000 bytes and img39 is 189000.
    for (int i = 0; i < 40; ++i) {
        const QString folder = sample.filePath(QStringLiteral("写真/%1").arg(i / 10));
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/img%1.jpg").arg(i));
        if (file.open(QIODevice::WriteOnly)) file.resize(150000 + i * 1000);
    }
    hx::common::SourceItemRow source;
    source.path = sample.path().toStdString() + "/";
    host.SetSourceRows({source});
    // Home is the destination, so the free space shown is that of the volume holding home.
    host.SetDestinationRows({Destination(QDir::homePath().toStdString() + "/")});
    hx::tools::TFrmSize window(host, hx::platform::SystemVolumes());
    // Starts the count as its button would, before the picture is taken.
    window.BitFileSizeClick();
    context.SaveWidget(window, QStringLiteral("size-check"));
});

}  // namespace
