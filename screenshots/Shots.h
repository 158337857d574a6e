#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace hx::shots {

// What a picture is taken with: the folder the PNG files go to.
class ShotContext {
public:
    explicit ShotContext(QString folder) : folder_(std::move(folder)) {}

    // Shows the widget (if hidden), lets it paint, and saves it as `name`.png.
    void SaveWidget(QWidget& widget, const QString& name);
    // Saves the whole screen, or the part `area` of it: for open menus and windows over
    // windows.
    void SaveScreen(const QString& name, const QRect& area = QRect());
    // Lets pending paints and timers run for `ms` milliseconds.
    static void Settle(int ms = 300);
    int saved() const { return saved_; }

private:
    QString folder_;
    int saved_ = 0;
};

using ShotFunction = std::function<void(ShotContext&)>;

struct Shot {
    QString name;
    ShotFunction take;
};

std::vector<Shot>& Registry();

// One per window, at namespace scope of its own file:
//   static hx::shots::RegisterShot shot("main-window", [](hx::shots::ShotContext& c) {...});
struct RegisterShot {
    RegisterShot(const char* name, ShotFunction take) {
        Registry().push_back({QString::fromUtf8(name), std::move(take)});
    }
};

}  // namespace hx::shots
