/*
 * Puts a TTaskTrayIcon core behind window-like properties. Setters store their value and, once
 * loading has ended, show, hide or modify the core's icon according to ShouldShow. The owner's
 * state changes reach eventFilter, which shows the icon and hides the window on minimising, and
 * hides the icon on restoring. The core's messages come back through TrayMessage to the menus and
 * the event callbacks, and a QTimer steps the animation.
 */
#include "sqltool/tray/TTrayIcon.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFile>
#include <QWindowStateChangeEvent>

namespace hx::sqltool {

TTrayIcon::TTrayIcon(QWidget* owner) : TTrayIcon(owner, std::make_unique<TTaskTrayIcon>()) {}

TTrayIcon::TTrayIcon(QWidget* owner, std::unique_ptr<TTaskTrayIcon> core)
    : QObject(owner), owner_(owner), core_(std::move(core)) {
    // The handler holds `this`; the destructor clears it before the core removes the icon.
    core_->SetMessageHandler([this](const TrayIconMessage& m) { TrayMessage(m); });
    core_->SetTip(QStringLiteral("TipHelp"));
    // The filter is how minimising and restoring of the owner reach AppMinimize and AppRestore.
    if (owner_) owner_->installEventFilter(this);
    connect(&animation_, &QTimer::timeout, this, [this] {
        // The timer stops itself once the interval is 0 or the icon is not visible, so a stale
        // tick runs no step.
        if (interval_ == 0 || !visible_) {
            StopAnimation();
            return;
        }
        DoIconAnimation();
    });
}

TTrayIcon::~TTrayIcon() {
    StopAnimation();
    if (owner_) owner_->removeEventFilter(this);
    core_->SetMessageHandler({});
    (void)core_->Delete();
}

void TTrayIcon::Loaded() {
    loading_ = false;
    // Properties set while loading were only stored; this is the first point the icon is shown.
    if (ShouldShow()) ShowIcon();
}

bool TTrayIcon::ShouldShow() const {
    // Example: Visible and Minimized with the owner on screen gives false; once the owner is
    // minimised, true. With Minimized set and no owner, it is never true.
    return visible_ && (!minimized_ || (owner_ && owner_->isMinimized()));
}

QIcon TTrayIcon::GetIconHandle() {
    // Order of choice: the explicit image, then the selected resource, then the application's
    // window icon when the list is empty or nothing is selected.
    if (!icon_.isNull()) return icon_;
    const int index = ResourceIconID();
    if (resourceIconList_.isEmpty() || index < 0) return QApplication::windowIcon();
    // A name without a resource gives no image, so the icon is not registered with it.
    const QString path = QStringLiteral(":/icons/") + resourceIconList_.at(index);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

void TTrayIcon::ShowIcon() {
    core_->SetIconHandle(GetIconHandle());
    if (core_->Add()) {
        UpdateAnimation();
        visible_ = true;
    }
}

void TTrayIcon::HideIcon() {
    // `visible_` stays as it is, so an icon hidden for Minimized or on restore comes back on the
    // next minimise.
    StopAnimation();
    (void)core_->Delete();
}

void TTrayIcon::UpdateIcon() {
    core_->SetIconHandle(GetIconHandle());
    // When it should not show, the image is only kept for the next ShowIcon.
    if (ShouldShow()) (void)core_->Modify();
}

void TTrayIcon::IconChanged() {
    if (!loading_) UpdateIcon();
}

void TTrayIcon::SetIcon(const QIcon& icon) {
    icon_ = icon;
    IconChanged();
}

void TTrayIcon::SetTipHelp(const QString& tip) {
    core_->SetTip(tip);
    if (!loading_) UpdateIcon();
}

void TTrayIcon::SetVisible(bool on) {
    // An unchanged value returns early, so setting Visible again does not re-register the icon.
    if (on == visible_) return;
    visible_ = on;
    if (loading_) return;
    if (ShouldShow()) {
        ShowIcon();
    } else {
        HideIcon();
    }
}

void TTrayIcon::SetMinimized(bool on) {
    if (on == minimized_) return;
    minimized_ = on;
    if (loading_) return;
    if (ShouldShow()) {
        // Turning Minimized on while the owner is on screen hides the icon; turning it off
        // refreshes it through Modify.
        UpdateIcon();
    } else {
        HideIcon();
    }
}

int TTrayIcon::ResourceIconID() {
    // Example: index 5 with three names reads as 0 and is stored so; -1 stays -1.
    if (resourceIconID_ >= resourceIconList_.size()) resourceIconID_ = 0;
    return resourceIconID_;
}

void TTrayIcon::SetResourceIconID(int index) {
    // A non-zero index equal to the current one is ignored, while 0 always passes; every other
    // call drops the explicit image.
    if (index == resourceIconID_ && index != 0) return;
    icon_ = QIcon();
    if (!loading_) {
        // Example outside loading: 7 with three names becomes 2, -5 becomes -1, and any index with
        // an empty list becomes -1. While loading, the value is stored as given and ResourceIconID
        // resolves it later.
        if (index >= resourceIconList_.size()) index = resourceIconList_.size() - 1;
        if (index < 0) index = -1;
    }
    resourceIconID_ = index;
    if (!loading_ && ShouldShow()) UpdateIcon();
}

void TTrayIcon::SetResourceIconList(const QStringList& names) {
    if (resourceIconList_.isEmpty()) {
        resourceIconList_ = names;
        if (!loading_ && ShouldShow()) UpdateIcon();
        return;
    }
    // The old name is kept to tell whether the image at the index really changed.
    const int selected = resourceIconID_;
    const QString before = selected >= 0 && selected < resourceIconList_.size()
                               ? resourceIconList_.at(selected)
                               : QString();
    resourceIconList_ = names;
    // With nothing selected, the new list is only stored.
    if (selected < 0) return;
    // Clamped to the new list; a different image at the index is shown.
    SetResourceIconID(ResourceIconID());
    const int now = resourceIconID_;
    const QString after =
        now >= 0 && now < resourceIconList_.size() ? resourceIconList_.at(now) : QString();
    if (after != before && !loading_ && ShouldShow()) UpdateIcon();
}

void TTrayIcon::SetInterval(unsigned ms) {
    // Example: 20 becomes 50; 0 stays 0 and stops the animation.
    if (ms >= 1 && ms < 50) ms = 50;
    if (ms == interval_) return;
    interval_ = ms;
    if (!loading_) UpdateAnimation();
}

TBalloonIconType TTrayIcon::BalloonHelpIcon() const {
    // The cast relies on bitNone to bitError being 0 to 3, the numbers SetBalloonIcon keeps.
    return static_cast<TBalloonIconType>(core_->GetBalloonIcon());
}

void TTrayIcon::SetBalloonHelpIcon(TBalloonIconType icon) {
    core_->SetBalloonIcon(static_cast<int>(icon));
}

void TTrayIcon::UpdateAnimation() {
    if (visible_ && interval_ != 0) {
        animation_.setInterval(static_cast<int>(interval_));
        if (!animation_.isActive()) animation_.start();
    } else {
        StopAnimation();
    }
}

void TTrayIcon::StopAnimation() {
    animation_.stop();
}

void TTrayIcon::DoIconAnimation() {
    if (OnIconAnimation) {
        OnIconAnimation(*this);
        // The callback may change the image or the index, so the icon is re-read afterwards.
        UpdateIcon();
        return;
    }
    int next = ResourceIconID() + 1;
    // Wraps around: with three names, index 2 steps to 0; with an empty list the step clamps to
    // -1.
    if (next >= resourceIconList_.size()) next = 0;
    SetResourceIconID(next);
}

bool TTrayIcon::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner_ && event->type() == QEvent::WindowStateChange) {
        // Comparing the old minimised bit with the current state lets only real transitions
        // through.
        const bool was =
            static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
        const bool is = owner_->isMinimized();
        if (is && !was) AppMinimize();
        if (was && !is) AppRestore();
    }
    // The event is not consumed, so the owner still handles its own state change.
    return QObject::eventFilter(watched, event);
}

void TTrayIcon::AppMinimize() {
    // In Minimized mode this is where the icon first appears.
    if (visible_ && minimized_) ShowIcon();
    // After the minimising is done (showMinimized shows the window once more), and only
    // with an icon to bring it back: a window hidden without one is lost to the user.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (visible_ && hideOnTaskBar_ && core_->Registered() && owner_->isMinimized()) {
                owner_->hide();
            }
        },
        Qt::QueuedConnection);
}

void TTrayIcon::AppRestore() {
    // Only Minimized mode ties the icon to the window, so otherwise the icon stays.
    if (!minimized_) return;
    HideIcon();
    owner_->raise();
    owner_->activateWindow();
}

void TTrayIcon::ButtonDown(QMenu* menu, Qt::MouseButton button, QPoint position) {
    if (menu && autoPopup_) {
        // With a menu and AutoPopup the press opens the menu at the pointer and OnMouseDown is not
        // called.
        menu->popup(position);
    } else if (OnMouseDown) {
        OnMouseDown(*this, button, button, position);
    }
}

void TTrayIcon::TrayMessage(const TrayIconMessage& message) {
    // Tray messages carry no point, so the pointer's place at handling time is used.
    const QPoint position = QCursor::pos();
    auto up = [&](Qt::MouseButton button) {
        if (OnMouseUp) OnMouseUp(*this, button, button, position);
    };
    switch (message.kind) {
        case TrayIconMessage::LeftDown:
            ButtonDown(lButtonPopupMenu_, Qt::LeftButton, position);
            break;
        case TrayIconMessage::LeftUp:
            up(Qt::LeftButton);
            break;
        case TrayIconMessage::LeftDouble:
            if (OnDblClick) OnDblClick(*this);
            break;
        case TrayIconMessage::RightDown:
            ButtonDown(rButtonPopupMenu_, Qt::RightButton, position);
            break;
        case TrayIconMessage::RightUp:
            up(Qt::RightButton);
            break;
        case TrayIconMessage::MiddleDown:
            ButtonDown(nullptr, Qt::MiddleButton, position);
            break;
        case TrayIconMessage::MiddleUp:
            up(Qt::MiddleButton);
            break;
        case TrayIconMessage::Click: {
            static constexpr Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::RightButton,
                                                           Qt::MiddleButton};
            if (OnMouseClick) {
                // The delayed click reports no held buttons; the table is indexed by the button's
                // number.
                OnMouseClick(*this, kButtons[static_cast<int>(message.button)], Qt::NoButton,
                             position);
            }
            break;
        }
    }
}

}  // namespace hx::sqltool
