#pragma once

#include <QIcon>
#include <QRect>
#include <QString>
#include <functional>

namespace hx::sqltool {

// What a notification area reports of the user's clicks on an icon. Tray hosts send no
// pointer moves, releases or right double clicks, so a report stands for a whole click.
enum class TrayActivity {
    LeftClick,   // a single left click (or the first click of a double click)
    LeftDouble,  // the second click of a left double click
    RightClick,  // the context-menu click
    MiddleClick,
};

// The desktop's notification area as the icon core sees it: one icon that is either wanted
// or not. A wanted icon is docked whenever an area exists, also one that starts later.
class TrayArea {
public:
    using ActivityHandler = std::function<void(TrayActivity)>;

    virtual ~TrayArea() = default;

    // Whether a notification area exists right now.
    virtual bool Available() const = 0;
    // Wants the icon shown with this image and tip (again and again for each change).
    virtual void Show(const QIcon& icon, const QString& tip) = 0;
    // The icon is no longer wanted: it leaves the area and does not come back by itself.
    virtual void Hide() = 0;
    // Where the area shows the icon on the screen; empty while it is not docked.
    virtual QRect Geometry() const = 0;

    void SetActivityHandler(ActivityHandler handler) { handler_ = std::move(handler); }

protected:
    void Report(TrayActivity activity) {
        if (handler_) handler_(activity);
    }

private:
    ActivityHandler handler_;
};

}  // namespace hx::sqltool
