#include "sqltool/tray/TTaskTrayIcon.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>

#include "sqltool/tray/OneShotTimer.h"
#include "sqltool/tray/QtTrayArea.h"

namespace hx::sqltool {

TTaskTrayIcon::TTaskTrayIcon()
    : TTaskTrayIcon(std::make_unique<QtTrayArea>(), std::make_unique<QtOneShotTimer>()) {}

TTaskTrayIcon::TTaskTrayIcon(std::unique_ptr<TrayArea> area,
                             std::unique_ptr<OneShotTimer> clickTimer)
    : area_(std::move(area)), clickTimer_(std::move(clickTimer)) {
    style_ = std::make_unique<TToolTipStyle>(
        [this](const TrayIconMessage& message) { Deliver(message); },
        [this](const TrayIconMessage& message) {
            QMetaObject::invokeMethod(
                this, [this, message] { Deliver(message); }, Qt::QueuedConnection);
        },
        *clickTimer_, [] { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); });
    area_->SetActivityHandler([this](TrayActivity activity) { Activity(activity); });
}

TTaskTrayIcon::~TTaskTrayIcon() {
    area_->SetActivityHandler({});
    clickTimer_->Stop();
    (void)Delete();
}

QString TTaskTrayIcon::Truncated(const QString& text, int limit) {
    if (text.size() <= limit) return text;
    int size = limit;
    if (size > 0 && text.at(size - 1).isHighSurrogate()) --size;
    return text.left(size);
}

void TTaskTrayIcon::SetTip(const QString& tip) {
    tip_ = Truncated(tip, 127);
}

void TTaskTrayIcon::SetBalloonTitle(const QString& title) {
    balloonTitle_ = Truncated(title, 63);
}

void TTaskTrayIcon::SetBalloonText(const QString& text) {
    balloonText_ = Truncated(text, 255);
}

void TTaskTrayIcon::SetBalloonIcon(int icon) {
    balloonIcon_ = icon >= 1 && icon <= 3 ? icon : 0;
}

bool TTaskTrayIcon::Registered() const {
    return wanted_ && area_->Available();
}

bool TTaskTrayIcon::Add() {
    if (Registered()) return true;
    // Each registration starts from a fresh record, whose balloon icon is none.
    balloonIcon_ = 0;
    if (icon_.isNull()) return false;
    // Wanted even while no area exists: Qt docks it as soon as one starts.
    area_->Show(icon_, tip_);
    wanted_ = true;
    return Registered();
}

bool TTaskTrayIcon::Modify() {
    if (!Registered()) return Add();
    if (icon_.isNull()) return false;
    area_->Show(icon_, tip_);
    return Registered();
}

bool TTaskTrayIcon::Delete() {
    // Also an icon that was wanted while no area existed, or it would dock later.
    area_->Hide();
    wanted_ = false;
    return true;
}

void TTaskTrayIcon::Deliver(const TrayIconMessage& message) {
    style_->HandleMessage(message);
    if (handler_) handler_(message);
}

void TTaskTrayIcon::Activity(TrayActivity activity) {
    // The area reports whole clicks (Qt gives no release), so each report is a press and a
    // release. A handler may end the icon's owner, so every step checks the icon still lives.
    QPointer<TTaskTrayIcon> alive(this);
    auto deliver = [&](TrayIconMessage::Kind kind, TrayButton button) {
        if (alive) Deliver(TrayIconMessage{kind, button});
    };
    switch (activity) {
        case TrayActivity::LeftClick:
            deliver(TrayIconMessage::LeftDown, TrayButton::Left);
            deliver(TrayIconMessage::LeftUp, TrayButton::Left);
            break;
        case TrayActivity::LeftDouble:
            deliver(TrayIconMessage::LeftDouble, TrayButton::Left);
            deliver(TrayIconMessage::LeftUp, TrayButton::Left);
            break;
        case TrayActivity::RightClick:
            deliver(TrayIconMessage::RightDown, TrayButton::Right);
            deliver(TrayIconMessage::RightUp, TrayButton::Right);
            break;
        case TrayActivity::MiddleClick:
            deliver(TrayIconMessage::MiddleDown, TrayButton::Middle);
            deliver(TrayIconMessage::MiddleUp, TrayButton::Middle);
            break;
    }
}

}  // namespace hx::sqltool
