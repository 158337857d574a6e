#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "sqltool/tray/TToolTipStyle.h"
#include "sqltool/tray/TrayArea.h"
#include "sqltool/tray/TrayIconMessage.h"

namespace hx::sqltool {

class OneShotTimer;

// One icon in the notification area: its image, tip and the balloon fields, its
// registration, and the click machine that turns the area's reports into presses, releases,
// double clicks and delayed single clicks for its message handler.
//
// Registration never fails loudly: with no image or no notification area the icon simply
// is not registered, and a wanted icon docks by itself when an area starts later.
class TTaskTrayIcon : public QObject {
public:
    using MessageHandler = std::function<void(const TrayIconMessage&)>;

    // Real notification area and timer.
    TTaskTrayIcon();
    TTaskTrayIcon(std::unique_ptr<TrayArea> area, std::unique_ptr<OneShotTimer> clickTimer);
    ~TTaskTrayIcon() override;  // the icon leaves the area

    void SetIconHandle(const QIcon& icon) { icon_ = icon; }
    const QIcon& IconHandle() const { return icon_; }

    // An empty text empties the tip; a longer one keeps its first 127 characters, line
    // breaks included.
    void SetTip(const QString& tip);
    const QString& GetTip() const { return tip_; }

    // Stored only: no balloon is ever shown.
    void SetBalloonTitle(const QString& title);  // at most 63 characters
    const QString& GetBalloonTitle() const { return balloonTitle_; }
    void SetBalloonText(const QString& text);  // at most 255 characters
    const QString& GetBalloonText() const { return balloonText_; }
    void SetBalloonTimeout(int ms) { balloonTimeout_ = ms; }
    int GetBalloonTimeout() const { return balloonTimeout_; }
    void SetBalloonIcon(int icon);  // 1 information, 2 warning, 3 error; anything else 0
    int GetBalloonIcon() const { return balloonIcon_; }

    // Each answers whether the icon is registered afterwards (`Delete`: whether the removal
    // was accepted, which is always so).
    bool Add();
    bool Modify();
    bool Delete();
    // The icon is wanted and a notification area holds it.
    bool Registered() const;
    // Where the area shows the icon; empty while it is not docked.
    QRect Geometry() const { return area_->Geometry(); }

    // Kept for the form's sake: a tray icon has no window to bring forward.
    bool DoForegroundWindow = false;

    TToolTipStyle& Style() { return *style_; }
    void SetMessageHandler(MessageHandler handler) { handler_ = std::move(handler); }

    // Cuts a text to at most `limit` characters without splitting a surrogate pair.
    static QString Truncated(const QString& text, int limit);

private:
    void Deliver(const TrayIconMessage& message);
    void Activity(TrayActivity activity);

    std::unique_ptr<TrayArea> area_;
    std::unique_ptr<OneShotTimer> clickTimer_;
    std::unique_ptr<TToolTipStyle> style_;
    MessageHandler handler_;
    QIcon icon_;
    QString tip_;
    QString balloonTitle_;
    QString balloonText_;
    int balloonTimeout_ = 0;
    int balloonIcon_ = 0;
    bool wanted_ = false;
};

}  // namespace hx::sqltool
