// Every way a pattern comes into the window leaves the run commands as its lists allow at
// once, not at some later activation of the window.
#include <QAbstractButton>
#include <QAction>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeWidget>

#include "common/pattern/PatternListFile.h"
#include "mainwin/run/ScheduleTimers.h"
#include "tests/mainwin/run/BackupRunFixture.h"
#include "tools/TFrmWiz.h"

namespace hx::mainwin::run {
namespace {

// Update now (F5) and arming the automatic update.
struct RunCommands {
    bool updateNow = false, autoUpdate = false;
    bool operator==(const RunCommands&) const = default;
};

void PrintTo(const RunCommands& c, std::ostream* os) {
    *os << "update now " << (c.updateNow ? "on" : "off") << ", automatic update "
        << (c.autoUpdate ? "on" : "off");
}

struct ComingIn : BackupRunTest {
    const std::string incoming = dir / "incoming.hxp";

    void SetUp() override {
        BackupRunTest::SetUp();
        ASSERT_TRUE(store.WriteText("History", "Level1", incoming).ok());
        tools.wizard = [](uishared::ToolHost& host) {
            return std::make_unique<tools::TFrmWiz>(host);
        };
        // A restarted window with nothing chosen yet: its first activation emptied the
        // lists and turned the run commands off.
        session_ = &session;
        window = MakeWindow();
        window->StartUp(ParseCommandLine({}));
        InstallRun();
        TurnRunCommandsOff();
    }

    void TurnRunCommandsOff() {
        window->ui().Action_koushin->setEnabled(false);
        window->ui().Action_jidou_koushin->setEnabled(false);
    }

    RunCommands Now() const {
        return {window->ui().Action_koushin->isEnabled(),
                window->ui().Action_jidou_koushin->isEnabled()};
    }

    // The pattern that comes in, written to `incoming`: a source folder, and a destination
    // unless it lacks one.
    common::Pattern Incoming(bool withDestination) {
        common::Pattern pattern = MakePattern();
        if (!withDestination) pattern.destinations.clear();
        WritePattern(incoming, pattern);
        return pattern;
    }
    QString IncomingPath() const { return QString::fromStdString(incoming); }

    // A window made anew and started with these settings, as the program starts it.
    void Restart(std::initializer_list<std::pair<const char*, std::string>> settings) {
        for (const auto& [name, value] : settings)
            Setting(name, value);
        window = MakeWindow();
        window->StartUp(ParseCommandLine({}));
    }

    // Drops `path` on the window as a file manager does, and lets the window add it.
    void Drop(const std::string& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path)))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &drop);
        QCoreApplication::processEvents();
    }

    // The wizard goes through its steps with the window's rows and finishes.
    void FinishWizard() {
        dialogs.onModal = [](QDialog& wizard) {
            auto button = [&wizard](const char* name) {
                return wizard.findChild<QAbstractButton*>(name);
            };
            button("BtnNext")->click();
            button("BtnNext")->click();
            if (button("BtnEnd")->isVisibleTo(&wizard)) button("BtnEnd")->click();
            return wizard.result();
        };
        window->ui().Action_backup_wiz->trigger();
    }
};

struct Way {
    const char* name;
    // Brings the pattern in; the run commands as they stand once it is in.
    std::function<RunCommands(ComingIn&, bool withDestination)> bringIn;
    RunCommands withDestination;  // without one, both commands stay off
};

void PrintTo(const Way& way, std::ostream* os) {
    *os << way.name;
}

class ComingInTable : public ComingIn,
                      public ::testing::WithParamInterface<std::tuple<Way, bool>> {};

TEST_P(ComingInTable, RunCommandsFollowTheListsAtOnce) {
    const auto& [way, withDestination] = GetParam();
    const RunCommands expected = withDestination ? way.withDestination : RunCommands{};
    EXPECT_EQ(way.bringIn(*this, withDestination), expected);
}

const RunCommands kBoth{true, true};

const Way kWays[] = {
    Way{"open command",
        [](ComingIn& t, bool withDestination) {
            t.Incoming(withDestination);
            t.dialogs.openFileAnswers.push_back({t.IncomingPath()});
            t.window->ui().Action_pat_kizon->trigger();
            EXPECT_EQ(t.window->CurrentPattern().sources.size(), 1u);
            return t.Now();
        },
        kBoth},
    Way{"history entry",
        [](ComingIn& t, bool withDestination) {
            t.Incoming(withDestination);
            t.window->ui().Action_level1->trigger();
            EXPECT_EQ(t.window->CurrentPattern().sources.size(), 1u);
            return t.Now();
        },
        kBoth},
    // The start reads the pattern, and the window's first showing reads it again.
    Way{"start-up load",
        [](ComingIn& t, bool withDestination) {
            t.Incoming(withDestination);
            t.Restart({{"AutoPat", "1"}, {"PatFile", t.incoming}});
            t.window->show();
            EXPECT_EQ(t.window->CurrentPattern().sources.size(), 1u);
            return t.Now();
        },
        kBoth},
    Way{"wizard",
        [](ComingIn& t, bool withDestination) {
            t.window->ShowPattern(t.Incoming(withDestination));
            t.FinishWizard();
            return t.Now();
        },
        kBoth},
    Way{"dropped files",
        [](ComingIn& t, bool withDestination) {
            common::Pattern pattern = t.Incoming(withDestination);
            const std::string source = pattern.sources[0].path;
            pattern.sources.clear();
            t.window->ShowPattern(pattern);
            t.Drop(source);
            EXPECT_EQ(t.window->CurrentPattern().sources.size(), 1u);
            return t.Now();
        },
        kBoth},
    Way{"entry of a continuous run",
        [](ComingIn& t, bool withDestination) {
            t.Incoming(withDestination);
            EXPECT_TRUE(common::WritePatternList(t.DataPath("hx2000.pat"),
                                                 common::PatternListKind::Succession,
                                                 {{true, t.incoming}}));
            std::optional<RunCommands> whileItRuns;
            t.backupItem = [&t, &whileItRuns](engine::Engine&, const engine::BackupItemArgs&) {
                whileItRuns = t.Now();
            };
            t.InstallRun();
            t.run->Run(t.window->CurrentPattern(), true);
            // An entry without a destination ends the series before anything runs.
            EXPECT_EQ(whileItRuns.has_value(), withDestination);
            return whileItRuns.value_or(t.Now());
        },
        kBoth},
};

INSTANTIATE_TEST_SUITE_P(Ways, ComingInTable,
                         ::testing::Combine(::testing::ValuesIn(kWays), ::testing::Bool()),
                         [](const auto& info) {
                             return "way" + std::to_string(info.index / 2) +
                                    (std::get<1>(info.param) ? "WithDestination"
                                                             : "WithoutDestination");
                         });

// A shown pattern that runs, then a way that leaves the window without a source: both run
// commands go off, and F5 starts nothing.
struct Emptying {
    const char* name;
    std::function<void(ComingIn&)> act;
};

void PrintTo(const Emptying& way, std::ostream* os) {
    *os << way.name;
}

class WithoutSources : public ComingIn, public ::testing::WithParamInterface<Emptying> {};

TEST_P(WithoutSources, BothRunCommandsGoOffAndF5RunsNothing) {
    window->ShowPattern(MakePattern());
    window->UpdateRunActions();
    ASSERT_EQ(Now(), kBoth);
    common::Pattern destinationOnly = MakePattern();
    destinationOnly.sources.clear();
    WritePattern(incoming, destinationOnly);

    GetParam().act(*this);
    QCoreApplication::processEvents();

    EXPECT_EQ(window->CurrentPattern().sources.size(), 0u);
    EXPECT_EQ(Now(), RunCommands{});
    // F5 is the command's shortcut: a disabled command ignores it as it ignores a trigger.
    const QString before = Pane();
    window->ui().Action_koushin->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Pane(), before) << "the run command ran";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WithoutSources,
    ::testing::Values(Emptying{"history entry with a destination only",
                               [](ComingIn& t) { t.window->ui().Action_level1->trigger(); }},
                      Emptying{"open command on a destination-only pattern",
                               [](ComingIn& t) {
                                   t.dialogs.openFileAnswers.push_back({t.IncomingPath()});
                                   t.window->ui().Action_pat_kizon->trigger();
                               }},
                      Emptying{"new pattern",
                               [](ComingIn& t) {
                                   t.dialogs.saveFileAnswers.push_back(
                                       QString::fromStdString(t.dir / "新しい.hxp"));
                                   t.window->ui().Action_pat_new->trigger();
                               }},
                      Emptying{"last source row deleted",
                               [](ComingIn& t) {
                                   QTreeWidget& list = *t.window->ui().ListView_main;
                                   list.setCurrentItem(list.topLevelItem(0));
                                   list.topLevelItem(0)->setSelected(true);
                                   t.window->ui().Action_item_del->trigger();
                               }},
                      Emptying{"automatic update disarmed after the sources went",
                               [](ComingIn& t) {
                                   t.window->ui().Action_jidou_koushin->trigger();
                                   t.window->ShowPattern(t.ReadPattern(t.incoming));
                                   t.window->ui().Action_jidou_koushin_kaijyo->trigger();
                               }}),
    [](const auto& info) { return "way" + std::to_string(info.index); });

// Armed at start, the schedule turned the commands off; the start's later reads of the pattern
// (here for the time-of-day run) leave them so, also while the window stays hidden.
TEST_F(ComingIn, ReadsAfterTheArmingAtStartLeaveTheCommandsOff) {
    Incoming(true);
    Restart({{"AutoPat", "1"},
             {"PatFile", incoming},
             {"AutoBackup", "1"},
             {"TimeCnt", "60"},
             {"AccTime", "1"}});
    ASSERT_TRUE(window->Schedule().IntervalTimer().isActive());
    EXPECT_EQ(Now(), RunCommands{});
    window->ui().Action_jidou_koushin_kaijyo->trigger();
    EXPECT_EQ(Now(), kBoth);
}

}  // namespace
}  // namespace hx::mainwin::run
