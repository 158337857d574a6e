#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QUrl>
#include <memory>

#include "common/pattern/PatternFileReader.h"
#include "common/pattern/PatternFileWriter.h"
#include "common/settings/SettingsStore.h"
#include "mainwin/PatternFiles.h"
#include "mainwin/TFrmMain.h"
#include "tests/uishared/ScriptedDialogs.h"
#include "ui_TFrmMain.h"
#include "uishared/ProgramPaths.h"

namespace hx::test {

// A main window over this test's own settings store and data folder, with scripted dialogs.
struct MainWindowFixture : ::testing::Test {
    ScriptedDialogs dialogs;
    common::SettingsStore store{common::SettingsStore::UserFolder()};
    mainwin::PatternFiles patterns{store, dialogs};
    QString programFolder = uishared::ProgramFolder();
    std::vector<bool> runs;                        // `continuous` of each backup run started
    bool runBusy = false;                          // what the window's RunBusy() says
    std::vector<QUrl> opened;                      // what the window asked the desktop to open
    platform::SessionActions* session_ = nullptr;  // null: logind
    QDateTime clock;                               // the window's local time; invalid: the system's
    std::function<void(mainwin::TFrmMain&)> duringRun;  // called inside each backup run
    uishared::ToolWindows tools;                        // none: the tool commands do nothing

    std::unique_ptr<mainwin::TFrmMain> MakeWindow() {
        mainwin::MainWindowServices services(dialogs, store, programFolder, &patterns);
        services.runBackup = [this](mainwin::TFrmMain& w, bool continuous) {
            runs.push_back(continuous);
            if (duringRun) duringRun(w);
        };
        services.runBusy = [this] { return runBusy; };
        services.trayAvailable = [] { return false; };
        services.session = session_;
        services.tools = tools;
        services.openUrl = [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
        services.localNow = [this] {
            return clock.isValid() ? clock : QDateTime::currentDateTime();
        };
        return std::make_unique<mainwin::TFrmMain>(std::move(services));
    }

    std::string DataPath(const char* name) const {
        return QFile::encodeName(programFolder).toStdString() + name;
    }

    void WritePattern(const std::string& path, const common::Pattern& pattern) {
        common::SecretBoxSealer sealer(store.secrets());
        ASSERT_TRUE(common::SavePatternFile(path, pattern, sealer).ok());
    }

    common::Pattern ReadPattern(const std::string& path) {
        common::SecretBoxSealer sealer(store.secrets());
        auto loaded = common::LoadPatternFile(path, {}, sealer, common::LocalNow());
        EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().message);
        return loaded.ok() ? loaded->pattern : common::Pattern{};
    }
};

}  // namespace hx::test
