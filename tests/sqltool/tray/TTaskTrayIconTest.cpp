/*
 * Tests TTaskTrayIcon against the fakes: the core owns a FakeTrayArea and a FakeOneShotTimer, and
 * the fixture keeps raw pointers to both and collects every TrayIconMessage the handler receives.
 * Clicks enter through the area's Click, which reports them as a real area would. A delayed single
 * click only arrives when the test fires the timer by hand.
 */
#include "sqltool/tray/TTaskTrayIcon.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QStyleHints>
#include <vector>

#include "tests/sqltool/tray/FakeTrayArea.h"

namespace hx::sqltool {
namespace {

using testing::FakeOneShotTimer;
using testing::FakeTrayArea;

// Any non-null image will do; registration is refused while the core has none.
QIcon RedIcon() {
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

class TaskTrayIconTest : public ::testing::Test {
protected:
    TaskTrayIconTest() {
        // The core takes ownership of both fakes; area_ and timer_ stay valid for as long as core_
        // holds them.
        auto area = std::make_unique<FakeTrayArea>();
        auto timer = std::make_unique<FakeOneShotTimer>();
        area_ = area.get();
        timer_ = timer.get();
        core_ = std::make_unique<TTaskTrayIcon>(std::move(area), std::move(timer));
        core_->SetMessageHandler([this](const TrayIconMessage& m) { seen_.push_back(m); });
    }

    // The kinds the handler saw, with the posted second press of a double click delivered.
    std::vector<TrayIconMessage::Kind> Kinds() {
        QCoreApplication::processEvents();
        std::vector<TrayIconMessage::Kind> kinds;
        for (const auto& m : seen_)
            kinds.push_back(m.kind);
        return kinds;
    }
    // Counts only Click messages for one button, leaving presses and releases out; each comparison
    // adds 0 or 1.
    int Clicks(TrayButton button) const {
        int n = 0;
        for (const auto& m : seen_)
            n += m.kind == TrayIconMessage::Click && m.button == button;
        return n;
    }

    FakeTrayArea* area_;
    FakeOneShotTimer* timer_;
    std::unique_ptr<TTaskTrayIcon> core_;
    std::vector<TrayIconMessage> seen_;
};

TEST_F(TaskTrayIconTest, TextsAreCutToTheirFieldsAndTheBalloonIconToItsKinds) {
    const QString longText(300, QLatin1Char('a'));
    core_->SetTip(longText);
    const QString tip = core_->GetTip();
    core_->SetTip(QStringLiteral("one\r\ntwo"));
    const QString tipWithBreak = core_->GetTip();
    // A character outside the basic plane is never cut in half.
    core_->SetTip(QString(126, QLatin1Char('b')) + QString::fromUtf8("\U0001F600"));
    const QString tipAtPair = core_->GetTip();
    core_->SetBalloonTitle(longText);
    core_->SetBalloonText(longText);
    // Kinds 0 to 3 are kept; 4, 7 and -1 fall outside and read back as 0.
    for (auto [c, expected] : std::initializer_list<std::pair<int, int>>{
             {0, 0}, {1, 1}, {3, 3}, {4, 0}, {7, 0}, {-1, 0}}) {
        core_->SetBalloonIcon(c);
        EXPECT_EQ(core_->GetBalloonIcon(), expected) << c;
    }
    // 300 characters are cut to the tip's 127, the title's 63 and the text's 255.
    EXPECT_EQ(tip, QString(127, QLatin1Char('a')));
    EXPECT_EQ(tipWithBreak, QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(tipAtPair, QString(126, QLatin1Char('b')));
    EXPECT_EQ(core_->GetBalloonTitle().size(), 63);
    EXPECT_EQ(core_->GetBalloonText().size(), 255);
    core_->SetTip(QString());
    EXPECT_TRUE(core_->GetTip().isEmpty());
}

TEST_F(TaskTrayIconTest, RegistrationAnswersInsteadOfFailing) {
    // No image: not registered, nothing asked of the area.
    EXPECT_FALSE(core_->Add());
    EXPECT_EQ(area_->calls, 0);

    core_->SetIconHandle(RedIcon());
    core_->SetBalloonIcon(2);
    EXPECT_TRUE(core_->Add());
    EXPECT_TRUE(area_->docked());
    EXPECT_EQ(core_->GetBalloonIcon(), 0) << "each registration starts without a balloon icon";
    EXPECT_TRUE(core_->Add()) << "a registered icon stays registered";

    core_->SetTip(QStringLiteral("HXSQL"));
    EXPECT_TRUE(core_->Modify());
    EXPECT_EQ(area_->tip, QStringLiteral("HXSQL"));

    EXPECT_TRUE(core_->Delete());
    EXPECT_FALSE(area_->shown);
    EXPECT_FALSE(core_->Registered());
    EXPECT_TRUE(core_->Delete()) << "deleting what is not there is accepted";
}

TEST_F(TaskTrayIconTest, WithoutAnAreaTheIconIsWantedButNotRegistered) {
    // Show is still called while no area is available, so the icon is remembered; Registered then
    // follows the area, turning true once available is set, with no further call on the core.
    area_->available = false;
    core_->SetIconHandle(RedIcon());
    EXPECT_FALSE(core_->Add());
    EXPECT_FALSE(core_->Modify());
    EXPECT_TRUE(area_->shown) << "wanted, so it docks when an area starts";
    area_->available = true;
    EXPECT_TRUE(core_->Registered());
    EXPECT_TRUE(core_->Delete());
    EXPECT_FALSE(area_->shown);
}

TEST_F(TaskTrayIconTest, ASingleClickIsDelayedByTheDoubleClickTime) {
    area_->Click(TrayActivity::LeftClick);
    EXPECT_EQ(Clicks(TrayButton::Left), 0);
    ASSERT_TRUE(timer_->running());
    // The wait is the platform's double-click interval, read from Qt's style hints.
    EXPECT_EQ(timer_->startedMs, QGuiApplication::styleHints()->mouseDoubleClickInterval());
    timer_->Fire();
    EXPECT_EQ(Kinds(), (std::vector{TrayIconMessage::LeftDown, TrayIconMessage::LeftUp,
                                    TrayIconMessage::Click}));
    EXPECT_EQ(Clicks(TrayButton::Left), 1);
    EXPECT_FALSE(core_->Style().clickPending());
}

TEST_F(TaskTrayIconTest, ADoubleClickGivesTheSecondPressAndNoDelayedClick) {
    area_->Click(TrayActivity::LeftClick);
    area_->Click(TrayActivity::LeftDouble);
    timer_->Fire();
    const auto kinds = Kinds();
    // The first click's press and release, then the double click with its release, and last the
    // posted second press.
    EXPECT_EQ(kinds, (std::vector{TrayIconMessage::LeftDown, TrayIconMessage::LeftUp,
                                  TrayIconMessage::LeftDouble, TrayIconMessage::LeftUp,
                                  TrayIconMessage::LeftDown}));
    EXPECT_TRUE(seen_.back().secondPress);
    timer_->Fire();
    EXPECT_EQ(Clicks(TrayButton::Left), 0);
    // The second press does not arm a click of its own.
    area_->Click(TrayActivity::RightClick);
    timer_->Fire();
    EXPECT_EQ(Clicks(TrayButton::Right), 1);
    EXPECT_EQ(Clicks(TrayButton::Left), 0);
}

TEST_F(TaskTrayIconTest, WithoutTheDoubleClickCheckTheClickComesAtTheRelease) {
    // Without the check no timer is started, and Click is sent between the press and the release.
    core_->Style().CheckSingleDoubleClick = false;
    area_->Click(TrayActivity::RightClick);
    EXPECT_EQ(Kinds(), (std::vector{TrayIconMessage::RightDown, TrayIconMessage::Click,
                                    TrayIconMessage::RightUp}));
    EXPECT_EQ(Clicks(TrayButton::Right), 1);
    EXPECT_EQ(timer_->starts, 0);
}

TEST_F(TaskTrayIconTest, AStyleIsAssignedWithoutItsTextColour) {
    FakeOneShotTimer timer;
    TToolTipStyle other({}, {}, timer, [] { return 0; });
    other.UseDefault = false;
    other.SetByIndex(1, 0x00FF0000);
    other.SetByIndex(2, 0x000000FF);
    // Index 3 reads back 0 even after 7 is written to it.
    other.SetByIndex(3, 7);
    TToolTipStyle& style = core_->Style();
    EXPECT_TRUE(style.UseDefault);
    // Index 2 keeps its starting value across Assign, while UseDefault and index 1 are copied from
    // the other style.
    EXPECT_EQ(style.GetByIndex(2), 0xFF000008u);
    style.Assign(other);
    EXPECT_FALSE(style.UseDefault);
    EXPECT_EQ(style.GetByIndex(1), 0x00FF0000u);
    EXPECT_EQ(style.GetByIndex(2), 0xFF000008u);
    EXPECT_EQ(other.GetByIndex(3), 0u);
}

}  // namespace
}  // namespace hx::sqltool
