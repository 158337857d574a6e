/*
 * Tests TTrayIcon, the owner-side wrapper, over a TTaskTrayIcon built on the fakes. The fixture
 * sets a yellow application icon so the fallback image can be recognised, lets a QWidget own the
 * wrapper, and records presses, clicks and double clicks through the wrapper's callbacks. Nothing
 * reaches the area until Loaded is called, so tests set properties first and call Loaded when the
 * icon should appear. Images are told apart by the colour of their first pixel, and the property
 * test builds a separate wrapper for each case so no state carries between them.
 */
#include "sqltool/tray/TTrayIcon.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QStyleHints>
#include <functional>
#include <vector>

#include "tests/sqltool/tray/FakeTrayArea.h"

namespace hx::sqltool {
namespace {

using testing::FakeOneShotTimer;
using testing::FakeTrayArea;

// The colour an image is drawn in, which tells the test images apart.
QRgb Colour(const QIcon& icon) {
    // A null icon gives 0, which none of the constants below can equal since qRgb sets full alpha.
    if (icon.isNull()) return 0;
    return icon.pixmap(4, 4).toImage().pixel(0, 0);
}

const QRgb kApplication = qRgb(0xFF, 0xFF, 0x00);
const QRgb kRed = qRgb(0xFF, 0, 0);
const QRgb kBlue = qRgb(0, 0, 0xFF);

struct MouseCall {
    Qt::MouseButton button;
    Qt::MouseButtons shift;
};

class TrayIconTest : public ::testing::Test {
protected:
    TrayIconTest() {
        QPixmap yellow(4, 4);
        yellow.fill(QColor::fromRgb(kApplication));
        // The wrapper shows this image when no other is chosen; the destructor clears it so later
        // tests start without one.
        QApplication::setWindowIcon(QIcon(yellow));
        auto area = std::make_unique<FakeTrayArea>();
        auto timer = std::make_unique<FakeOneShotTimer>();
        area_ = area.get();
        timer_ = timer.get();
        // The wrapper is parented to owner_, whose destruction deletes it, and it owns the core,
        // which owns both fakes.
        icon_ = new TTrayIcon(&owner_,
                              std::make_unique<TTaskTrayIcon>(std::move(area), std::move(timer)));
        icon_->OnMouseDown = [this](TTrayIcon&, Qt::MouseButton b, Qt::MouseButtons s, QPoint) {
            downs_.push_back({b, s});
        };
        icon_->OnMouseClick = [this](TTrayIcon&, Qt::MouseButton b, Qt::MouseButtons s, QPoint) {
            clicks_.push_back({b, s});
        };
        icon_->OnDblClick = [this](TTrayIcon&) { ++doubles_; };
    }
    ~TrayIconTest() override { QApplication::setWindowIcon(QIcon()); }

    QWidget owner_;
    FakeTrayArea* area_;
    FakeOneShotTimer* timer_;
    TTrayIcon* icon_;  // owned by the window
    std::vector<MouseCall> downs_;
    std::vector<MouseCall> clicks_;
    int doubles_ = 0;
};

TEST_F(TrayIconTest, StartsWithItsValuesAndShowsTheApplicationsIconOnceLoaded) {
    TTrayIcon& t = *icon_;
    EXPECT_TRUE(t.loading());
    EXPECT_TRUE(t.AutoPopup());
    EXPECT_TRUE(t.Icon().isNull());
    EXPECT_EQ(t.TipHelp(), QStringLiteral("TipHelp"));
    EXPECT_FALSE(t.Minimized());
    EXPECT_TRUE(t.Visible());
    EXPECT_FALSE(t.HideOnTaskBar());
    EXPECT_EQ(t.ResourceIconID(), -1);
    EXPECT_TRUE(t.ResourceIconList().isEmpty());
    EXPECT_EQ(t.Interval(), 0u);
    EXPECT_FALSE(t.DoForegroundWindow());
    EXPECT_TRUE(t.CheckSingleDoubleClick());
    EXPECT_TRUE(t.BalloonHelpTitle().isEmpty());
    EXPECT_TRUE(t.BalloonHelpText().isEmpty());
    EXPECT_EQ(t.BalloonHelpTimeOut(), 0);
    EXPECT_EQ(t.BalloonHelpIcon(), TBalloonIconType::bitNone);
    EXPECT_TRUE(t.ToolTipStyle().UseDefault);
    EXPECT_EQ(t.LButtonPopupMenu(), nullptr);
    EXPECT_EQ(t.RButtonPopupMenu(), nullptr);
    EXPECT_EQ(area_->calls, 0) << "nothing shows before loading ends";

    // Loaded docks the icon with the application's image, as no image or index has been set, and
    // with the default tip.
    t.Loaded();
    EXPECT_TRUE(area_->docked());
    EXPECT_EQ(Colour(area_->icon), kApplication);
    EXPECT_EQ(area_->tip, QStringLiteral("TipHelp"));
}

TEST_F(TrayIconTest, PropertyWritesFollowTheirRules) {
    const QStringList three{QStringLiteral("red.xpm"), QStringLiteral("green.xpm"),
                            QStringLiteral("blue.xpm")};
    // Each case says whether Loaded runs before its write, does the write, then checks the wrapper
    // and the area its own core was given.
    struct Case {
        const char* what;
        bool loaded;
        std::function<void(TTrayIcon&)> write;
        std::function<void(TTrayIcon&, const FakeTrayArea&)> check;
    };
    const std::vector<Case> cases = {
        {"an interval under 50 counts as 50", true, [](TTrayIcon& t) { t.SetInterval(10); },
         [](TTrayIcon& t, const FakeTrayArea&) {
             // 10 is below the 50 ms floor and is raised to it; writing 0 then stops the
             // animation.
             EXPECT_EQ(t.Interval(), 50u);
             EXPECT_TRUE(t.animating());
             t.SetInterval(0);
             EXPECT_FALSE(t.animating());
         }},
        {"the step after the last image selects the first", true,
         [&](TTrayIcon& t) {
             t.SetResourceIconList(three);
             t.SetResourceIconID(2);
             // Index 2 is the last of three, so one step wraps to 0, red.xpm.
             t.DoIconAnimation();
         },
         [](TTrayIcon& t, const FakeTrayArea& area) {
             EXPECT_EQ(t.ResourceIconID(), 0);
             EXPECT_EQ(Colour(area.icon), kRed);
         }},
        {"an index past the end selects the last image", true,
         [&](TTrayIcon& t) {
             t.SetResourceIconList(three);
             t.SetResourceIconID(2);
             // 5 is past the end of three images and is clamped to 2, the last.
             t.SetResourceIconID(5);
         },
         [](TTrayIcon& t, const FakeTrayArea& area) {
             EXPECT_EQ(t.ResourceIconID(), 2);
             EXPECT_EQ(Colour(area.icon), kBlue);
         }},
        {"a negative index selects the application's icon", true,
         [&](TTrayIcon& t) {
             t.SetResourceIconList(three);
             t.SetResourceIconID(2);
             // Any negative index becomes -1, which means the application's icon.
             t.SetResourceIconID(-7);
         },
         [](TTrayIcon& t, const FakeTrayArea& area) {
             EXPECT_EQ(t.ResourceIconID(), -1);
             EXPECT_EQ(Colour(area.icon), kApplication);
         }},
        {"a long tip keeps 127 characters", true,
         [](TTrayIcon& t) { t.SetTipHelp(QString(200, QLatin1Char('x'))); },
         [](TTrayIcon& t, const FakeTrayArea& area) {
             EXPECT_EQ(t.TipHelp(), QString(127, QLatin1Char('x')));
             EXPECT_EQ(area.tip, t.TipHelp());
         }},
        {"an unknown balloon icon stores none", true,
         [](TTrayIcon& t) { t.SetBalloonHelpIcon(static_cast<TBalloonIconType>(7)); },
         [](TTrayIcon& t, const FakeTrayArea&) {
             EXPECT_EQ(t.BalloonHelpIcon(), TBalloonIconType::bitNone);
         }},
        {"a tip written while loading makes no tray call", false,
         [](TTrayIcon& t) { t.SetTipHelp(QStringLiteral("HXSQL")); },
         [](TTrayIcon& t, const FakeTrayArea& area) {
             EXPECT_EQ(area.calls, 0);
             // The tip written during loading reaches the area only once loading ends.
             t.Loaded();
             EXPECT_EQ(area.tip, QStringLiteral("HXSQL"));
         }},
        {"an own icon wins over the list until an index is written", true,
         [&](TTrayIcon& t) {
             t.SetResourceIconList(three);
             QPixmap red(4, 4);
             red.fill(Qt::red);
             t.SetIcon(QIcon(red));
             // Writing an index drops the own icon, so Icon() is null again and image 2, blue, is
             // shown.
             t.SetResourceIconID(2);
         },
         [](TTrayIcon& t, const FakeTrayArea& area) {
             EXPECT_TRUE(t.Icon().isNull());
             EXPECT_EQ(Colour(area.icon), kBlue);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh area and wrapper per case keep one case's writes from affecting the next; the
        // fixture's wrapper is not used here.
        auto area = std::make_unique<FakeTrayArea>();
        FakeTrayArea& seen = *area;
        QWidget owner;
        TTrayIcon t(&owner, std::make_unique<TTaskTrayIcon>(std::move(area),
                                                            std::make_unique<FakeOneShotTimer>()));
        if (c.loaded) t.Loaded();
        c.write(t);
        c.check(t, seen);
    }
}

TEST_F(TrayIconTest, AnIconNameWithoutAResourceShowsNothing) {
    icon_->SetResourceIconList({QStringLiteral("missing.xpm")});
    icon_->SetResourceIconID(0);
    icon_->Loaded();
    EXPECT_FALSE(area_->shown);
    // The missing resource leaves no image, so the icon is neither shown nor registered.
    EXPECT_FALSE(icon_->core().Registered());
    // A later valid image is shown as usual.
    icon_->SetResourceIconList({QStringLiteral("red.xpm")});
    // Writing the list alone redisplays at the kept index 0, with no further Loaded.
    EXPECT_TRUE(area_->docked());
    EXPECT_EQ(Colour(area_->icon), kRed);
}

TEST_F(TrayIconTest, MinimiseAndRestoreOfTheOwnerShowAndHideTheIcon) {
    // Each case sets whether the icon is wanted and whether an area exists, and gives whether the
    // icon docks and the owner hides while minimised.
    struct Case {
        const char* what;
        bool visible;
        bool areaExists;
        bool iconWhileMinimised;
        bool ownerHidden;
    };
    for (const Case& c :
         {Case{"wanted, with an area", true, true, true, true},
          Case{"not wanted", false, true, false, false},
          Case{"wanted, but no area to come back from", true, false, false, false}}) {
        SCOPED_TRACE(c.what);
        auto area = std::make_unique<FakeTrayArea>();
        FakeTrayArea& seen = *area;
        seen.available = c.areaExists;
        QWidget owner;
        TTrayIcon t(&owner, std::make_unique<TTaskTrayIcon>(std::move(area),
                                                            std::make_unique<FakeOneShotTimer>()));
        // The icon is to appear only while the owner is minimised, and the owner then leaves the
        // task bar.
        t.SetMinimized(true);
        t.SetHideOnTaskBar(true);
        t.SetVisible(c.visible);
        t.Loaded();
        owner.show();
        EXPECT_FALSE(seen.shown) << "only while minimised";

        owner.showMinimized();
        // Lets the window state change be delivered before it is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(seen.docked(), c.iconWhileMinimised);
        // With no area the owner is not hidden, as there would be no icon to bring it back.
        EXPECT_EQ(owner.isHidden(), c.ownerHidden);

        // Restoring hides the icon and brings the owner back, whichever case ran.
        owner.showNormal();
        EXPECT_FALSE(seen.shown);
        EXPECT_TRUE(owner.isVisible());
        EXPECT_FALSE(owner.isMinimized());
    }
}

TEST_F(TrayIconTest, RightPressPopsUpTheMenuOrReportsThePress) {
    auto* menu = new QMenu;
    menu->addAction(QStringLiteral("メイン画面表示(&O)"));
    icon_->SetRButtonPopupMenu(menu);
    icon_->Loaded();

    area_->Click(TrayActivity::RightClick);
    // With AutoPopup on, a right press over a set menu opens it and is not reported as a press.
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(downs_.empty());
    menu->close();

    icon_->SetAutoPopup(false);
    area_->Click(TrayActivity::RightClick);
    EXPECT_FALSE(menu->isVisible());
    ASSERT_EQ(downs_.size(), 1u);
    EXPECT_EQ(downs_[0].button, Qt::RightButton);
    EXPECT_EQ(downs_[0].shift, Qt::MouseButtons(Qt::RightButton));

    icon_->SetAutoPopup(true);
    delete menu;
    // The wrapper notices the menu's deletion and clears its pointer.
    EXPECT_EQ(icon_->RButtonPopupMenu(), nullptr);
    area_->Click(TrayActivity::RightClick);
    EXPECT_EQ(downs_.size(), 2u) << "without its menu the press is reported";
}

TEST_F(TrayIconTest, LeftMenuPopsUpOnTheLeftPress) {
    QMenu menu;
    menu.addAction(QStringLiteral("終了(&X)"));
    icon_->SetLButtonPopupMenu(&menu);
    icon_->Loaded();
    area_->Click(TrayActivity::LeftClick);
    // The left menu opens on the left press likewise, with no press reported.
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(downs_.empty());
    menu.close();
}

TEST_F(TrayIconTest, ClicksAreDelayedUnlessADoubleClickFollows) {
    icon_->Loaded();
    area_->Click(TrayActivity::LeftClick);
    EXPECT_TRUE(clicks_.empty());
    // The click waits for the double-click interval before it is reported.
    EXPECT_EQ(timer_->startedMs, QGuiApplication::styleHints()->mouseDoubleClickInterval());
    timer_->Fire();
    ASSERT_EQ(clicks_.size(), 1u);
    EXPECT_EQ(clicks_[0].button, Qt::LeftButton);
    EXPECT_EQ(clicks_[0].shift, Qt::MouseButtons(Qt::NoButton));

    clicks_.clear();
    downs_.clear();
    area_->Click(TrayActivity::LeftClick);
    area_->Click(TrayActivity::LeftDouble);
    // Delivers the posted second press, which becomes the second entry in downs_.
    QCoreApplication::processEvents();
    timer_->Fire();
    EXPECT_EQ(doubles_, 1);
    EXPECT_TRUE(clicks_.empty());
    EXPECT_EQ(downs_.size(), 2u) << "the first press and the double click's second press";

    icon_->SetCheckSingleDoubleClick(false);
    area_->Click(TrayActivity::MiddleClick);
    // With the check off the middle click is reported at once, without firing the timer.
    ASSERT_EQ(clicks_.size(), 1u);
    EXPECT_EQ(clicks_[0].button, Qt::MiddleButton);
}

}  // namespace
}  // namespace hx::sqltool
