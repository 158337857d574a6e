// Takes the registered pictures: all of them, or those whose names are given.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "screenshots/Shots.h"
#include "uishared/dialogs/ApplicationSetup.h"

namespace hx::shots {

// A function-local static, so RegisterShot objects in other files can add to it during static
// initialization whatever their order.
std::vector<Shot>& Registry() {
    static std::vector<Shot> shots;
    return shots;
}

// Spins the event loop for up to 20 ms per round until `ms` have passed. This is a wall-clock
// wait, not a count of events.
void ShotContext::Settle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The widget is raised to the top, then Settle lets it show and paint before the grab. Each saved
// path is printed to stdout and counted; a failed save goes to stderr.
void ShotContext::SaveWidget(QWidget& widget, const QString& name) {
    if (!widget.isVisible()) widget.show();
    widget.raise();
    Settle();
    const QString path = folder_ + QLatin1Char('/') + name + QStringLiteral(".png");
    if (widget.grab().save(path)) {
        ++saved_;
        std::printf("%s\n", qPrintable(path));
    } else {
        std::fprintf(stderr, "could not save %s\n", qPrintable(path));
    }
}

void ShotContext::SaveScreen(const QString& name, const QRect& area) {
    Settle();
    const QString path = folder_ + QLatin1Char('/') + name + QStringLiteral(".png");
    // A null rect grabs the whole primary screen; otherwise only that rectangle, in screen
    // coordinates.
    const QPixmap screen = area.isNull() ? QGuiApplication::primaryScreen()->grabWindow(0)
                                         : QGuiApplication::primaryScreen()->grabWindow(
                                               0, area.x(), area.y(), area.width(), area.height());
    if (screen.save(path)) {
        ++saved_;
        std::printf("%s\n", qPrintable(path));
    } else {
        std::fprintf(stderr, "could not save %s\n", qPrintable(path));
    }
}

}  // namespace hx::shots

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    hx::uishared::SetUpApplication(application);
    // mid(1) drops the program name. The first remaining argument is the output folder and the
    // rest are shot names.
    QStringList arguments = application.arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: hx_screenshots FOLDER [NAME...]\n");
        return 2;
    }
    const QString folder = arguments.takeFirst();
    QDir().mkpath(folder);
    auto& shots = hx::shots::Registry();
    // Shots run in name order, not in the order their files were linked.
    std::sort(shots.begin(), shots.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    hx::shots::ShotContext context(folder);
    for (const auto& shot : shots) {
        // With no names given, every shot runs; a name that is not registered simply matches
        // nothing.
        if (!arguments.isEmpty() && !arguments.contains(shot.name)) continue;
        shot.take(context);
    }
    // Exits with 1 when nothing was saved, for example when all the named shots are unknown or
    // every save failed.
    return context.saved() > 0 ? 0 : 1;
}
