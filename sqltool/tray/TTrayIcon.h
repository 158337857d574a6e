#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "sqltool/tray/TTaskTrayIcon.h"

namespace hx::sqltool {

enum class TBalloonIconType { bitNone, bitInfo, bitWarning, bitError };

// A notification-area icon placed on a window like any other part of it: when it shows
// (always, or only while the window is minimised), which image it shows (its own, one of a
// list of the program's icon resources, or the application's), the window's menus on its
// buttons, its events, and an animation through the resource list.
//
// It starts in the loading state, in which property writes are only stored, the way a form
// sets up its parts before it shows anything; `Loaded` ends it and shows the icon when it
// should show.
class TTrayIcon : public QObject {
public:
    // Mouse events: the button, the buttons held (none for a delayed click) and the pointer.
    using MouseEvent = std::function<void(TTrayIcon& sender, Qt::MouseButton button,
                                          Qt::MouseButtons shift, QPoint position)>;
    using NotifyEvent = std::function<void(TTrayIcon& sender)>;

    // `owner` is the window whose minimising and restoring the icon follows; it owns the icon.
    explicit TTrayIcon(QWidget* owner);
    TTrayIcon(QWidget* owner, std::unique_ptr<TTaskTrayIcon> core);
    ~TTrayIcon() override;

    void Loaded();
    bool loading() const { return loading_; }

    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool on) { autoPopup_ = on; }

    const QIcon& Icon() const { return icon_; }
    // Copies the image (none clears it); always applied, also for the same image.
    void SetIcon(const QIcon& icon);

    QString TipHelp() const { return core_->GetTip(); }
    void SetTipHelp(const QString& tip);

    bool Minimized() const { return minimized_; }
    void SetMinimized(bool on);
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    bool HideOnTaskBar() const { return hideOnTaskBar_; }
    void SetHideOnTaskBar(bool on) { hideOnTaskBar_ = on; }

    // Reading resets an index past the end of the list to 0.
    int ResourceIconID();
    void SetResourceIconID(int index);
    // Names of icons in the program's resources, looked up as ":/icons/<name>".
    const QStringList& ResourceIconList() const { return resourceIconList_; }
    void SetResourceIconList(const QStringList& names);

    // Milliseconds between animation steps; 1 to 49 count as 50, 0 stops the animation.
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned ms);

    bool DoForegroundWindow() const { return core_->DoForegroundWindow; }
    void SetDoForegroundWindow(bool on) { core_->DoForegroundWindow = on; }
    bool CheckSingleDoubleClick() const { return core_->Style().CheckSingleDoubleClick; }
    void SetCheckSingleDoubleClick(bool on) { core_->Style().CheckSingleDoubleClick = on; }
    QString BalloonHelpTitle() const { return core_->GetBalloonTitle(); }
    void SetBalloonHelpTitle(const QString& title) { core_->SetBalloonTitle(title); }
    QString BalloonHelpText() const { return core_->GetBalloonText(); }
    void SetBalloonHelpText(const QString& text) { core_->SetBalloonText(text); }
    int BalloonHelpTimeOut() const { return core_->GetBalloonTimeout(); }
    void SetBalloonHelpTimeOut(int ms) { core_->SetBalloonTimeout(ms); }
    TBalloonIconType BalloonHelpIcon() const;
    void SetBalloonHelpIcon(TBalloonIconType icon);
    TToolTipStyle& ToolTipStyle() { return core_->Style(); }
    void SetToolTipStyle(const TToolTipStyle& style) { core_->Style().Assign(style); }

    // Menus of the left and right button; cleared when the menu is destroyed.
    QMenu* LButtonPopupMenu() const { return lButtonPopupMenu_; }
    void SetLButtonPopupMenu(QMenu* menu) { lButtonPopupMenu_ = menu; }
    QMenu* RButtonPopupMenu() const { return rButtonPopupMenu_; }
    void SetRButtonPopupMenu(QMenu* menu) { rButtonPopupMenu_ = menu; }

    NotifyEvent OnDblClick;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseUp;
    MouseEvent OnMouseClick;      // the delayed single click
    NotifyEvent OnIconAnimation;  // replaces the built-in animation step

    // Visible and (not Minimized, or the owner is minimised).
    bool ShouldShow() const;
    // One animation step: the event when set, else the next image of the resource list.
    void DoIconAnimation();
    bool animating() const { return animation_.isActive(); }

    TTaskTrayIcon& core() { return *core_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QIcon GetIconHandle();
    void ShowIcon();
    void HideIcon();
    void UpdateIcon();
    void IconChanged();
    void UpdateAnimation();
    void StopAnimation();
    void AppMinimize();
    void AppRestore();
    void TrayMessage(const TrayIconMessage& message);
    void ButtonDown(QMenu* menu, Qt::MouseButton button, QPoint position);

    QPointer<QWidget> owner_;
    std::unique_ptr<TTaskTrayIcon> core_;
    QTimer animation_;
    QIcon icon_;
    QStringList resourceIconList_;
    QPointer<QMenu> lButtonPopupMenu_;
    QPointer<QMenu> rButtonPopupMenu_;
    int resourceIconID_ = -1;
    unsigned interval_ = 0;
    bool loading_ = true;
    bool autoPopup_ = true;
    bool minimized_ = false;
    bool visible_ = true;
    bool hideOnTaskBar_ = false;
};

}  // namespace hx::sqltool
