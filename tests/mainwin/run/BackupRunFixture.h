/*
 * Shared fixture for backup-run tests. It builds a main window over a temporary folder holding a
 * small source tree, with fakes for volumes, shares and the session, a fixed clock and a sound
 * recorder. It installs a BackupRun wired to these fakes in the window. Tests write settings with
 * Setting before calling Open, or Run, which opens and then runs, because the window reads the
 * store and the pattern file when it starts up. Pane, Log and SaveEnabled read the results back.
 */
#pragma once

#include <functional>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QTreeWidget>

#include "mainwin/CommandLine.h"
#include "mainwin/MainWindowRunView.h"
#include "mainwin/run/BackupRun.h"
#include "mainwin/run/ItemArguments.h"
#include "platform/Cp932.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/mainwin/run/FakeVolumes.h"
#include "tests/support/TempDir.h"

namespace hx::mainwin::run {

// Session fake that records each end request and answers with `refusal`, so a test can make a
// shut-down fail with a given message.
class RecordingSession : public platform::SessionActions {
public:
    std::vector<platform::SessionEnd> requests;
    std::string refusal;
    std::string cannotLogOff;  // why no log-off can be asked for; empty: it can
    std::string End(platform::SessionEnd how) override {
        requests.push_back(how);
        return refusal;
    }
    std::string CannotEnd(platform::SessionEnd how) const override {
        return how == platform::SessionEnd::LogOff ? cannotLogOff : std::string();
    }
};

// Share fake that never logs in; it can run `duringLogin` so a test can change the window in the
// middle of a run.
class NoShares : public platform::ShareLogin {
public:
    std::function<void()> duringLogin;  // what the user does while a login is asked for
    int Login(const std::string&, const std::string&, const std::string&) override {
        if (duringLogin) duringLogin();
        return platform::kShareNothingToDo;
    }
    void Logoff(const std::string&) override {}
};

inline std::string Sjis(const std::string& utf8) {
    // The logs are compared in CP932, so expected UTF-8 text goes through the same conversion.
    return *platform::Utf8ToCp932(utf8);
}

struct BackupRunTest : test::MainWindowFixture {
    test::TempDir dir;
    test::FakeVolumes volumes;
    RecordingSession session;
    NoShares shares;
    QStringList sounds;
    std::tm fixed{};
    std::function<std::tm()> clock;  // empty: every reading is `fixed`
    std::string patternPath = dir / "日次.hxp";
    std::unique_ptr<TFrmMain> window;
    BackupRun* run = nullptr;  // the window's own
    BackupItemFn backupItem;   // empty: the engine's

    void SetUp() override {
        // 2024-03-05 14:07:09, a Tuesday: tm_year counts from 1900 and tm_mon from 0. tm_isdst -1
        // lets mktime decide about daylight time.
        fixed.tm_year = 124, fixed.tm_mon = 2, fixed.tm_mday = 5, fixed.tm_hour = 14;
        fixed.tm_min = 7, fixed.tm_sec = 9, fixed.tm_wday = 2, fixed.tm_isdst = -1;
        test::MakeDirs(dir / "src/sub");
        test::WriteFile(dir / "src/a.txt", "alpha");
        test::WriteFile(dir / "src/sub/b.txt", "beta");
        Setting("logdir", dir / "logs/");
        Setting("PatFile", patternPath);
    }

    void Setting(std::string_view name, const std::string& value) {
        ASSERT_TRUE(store.WriteText("Settings", name, value).ok());
    }

    common::Pattern MakePattern() {
        common::Pattern pattern;
        pattern.statusLine = "前回";
        common::SourceItemRow row;
        row.path = dir / "src/";
        pattern.sources.push_back(row);
        common::DestinationRow dest;
        dest.path = dir / "dst";
        pattern.destinations.push_back(dest);
        pattern.options.keepTree = false;  // the folder's content goes straight into dst
        return pattern;
    }

    // The window with `pattern` read from its file, and a run ready to start.
    void Open(const common::Pattern& pattern, QStringList arguments = {}) {
        WritePattern(patternPath, pattern);
        session_ = &session;
        window = MakeWindow();
        window->StartUp(ParseCommandLine(arguments));
        window->ShowPattern(pattern);
        InstallRun();
    }

    // The window's own run, over this fixture's fakes.
    void InstallRun() {
        RunServices services;
        services.volumes = &volumes;
        services.shares = &shares;
        services.session = &session;
        std::tm copy = fixed;
        // The engine's clock is a single time_t taken from `fixed`, while `now` below may follow
        // `clock`. Working on a copy keeps mktime from normalizing `fixed` itself.
        const std::time_t at = std::mktime(&copy);
        services.backupItem = backupItem ? backupItem : EngineBackupItem([at] { return at; });
        services.now = [this] { return clock ? clock() : fixed; };
        services.playSound = [this](const QString& path) {
            sounds << path;
            return true;
        };
        auto owned = std::make_unique<BackupRun>(window->RunViews().View(), services);
        // `run` is only a pointer; the window owns the run once it is installed.
        run = owned.get();
        window->InstallBackupRun(std::move(owned));
    }

    void Run(const common::Pattern& pattern, QStringList arguments = {}) {
        Open(pattern, std::move(arguments));
        // false runs the shown pattern alone, not the series from the pattern list.
        run->Run(window->CurrentPattern(), false);
    }

    bool SaveEnabled() const { return window->ui().Action_pat_koshin->isEnabled(); }

    QString Pane() const { return window->ui().RichEdit1->toPlainText(); }
    std::string Log(const char* name) { return test::ReadFile(dir / "logs/" + name); }
};

}  // namespace hx::mainwin::run
