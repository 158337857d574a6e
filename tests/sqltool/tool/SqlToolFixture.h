/*
 * Test fixture that builds the TFrmsql window from a SqlToolServices whose outside effects are
 * replaced. Message boxes go through ScriptedDialogs, opened addresses and beeps are appended to
 * vectors, and memory and the clock come from fields. The tray core is a FakeTrayArea behind a
 * real TTaskTrayIcon. The lambdas capture this and read the fields when they run, so a test can
 * change trayAvailable, memory or now after MakeWindow. For the same reason a window must not
 * outlive the fixture.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QUrl>
#include <memory>

#include "common/paths/DataFolder.h"
#include "common/settings/SettingsStore.h"
#include "sqltool/TFrmsql.h"
#include "sqltool/tray/TTaskTrayIcon.h"
#include "tests/sqltool/tray/FakeTrayArea.h"
#include "tests/support/TempDir.h"
#include "tests/uishared/ScriptedDialogs.h"

namespace hx::test {

// The option tool's window over this test's own settings store and data folder, with scripted
// dialogs and a fake notification area.
struct SqlToolFixture : ::testing::Test {
    ScriptedDialogs dialogs;
    common::SettingsStore store{common::SettingsStore::UserFolder()};
    bool trayAvailable = true;
    // Points into the tray core owned by the window's TTaskTrayIcon. It is nullptr until
    // makeTrayCore first runs and is replaced on each later run.
    sqltool::testing::FakeTrayArea* area = nullptr;
    std::vector<QUrl> opened;
    // 512 MiB physical and 256 MiB available, shown as 524,288 KB and 262,144 KB.
    platform::MemoryStatus memory{536870912, 268435456};
    std::time_t now = 0;  // 0: the system's clock
    // One entry per beep: how many boxes had been shown before it.
    std::vector<std::size_t> beeps;

    std::unique_ptr<sqltool::TFrmsql> MakeWindow() {
        // The tray shows the application's icon, as the program sets one.
        if (QApplication::windowIcon().isNull()) {
            QApplication::setWindowIcon(
                QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon));
        }
        sqltool::SqlToolServices services(dialogs, store);
        services.dataFolder = common::ProgramFolder();
        services.programFolder =
            QFile::decodeName(QByteArray::fromStdString(common::ProgramFolder()));
        services.trayAvailable = [this] { return trayAvailable; };
        services.makeTrayCore = [this] {
            auto fake = std::make_unique<sqltool::testing::FakeTrayArea>();
            // Copied when the core is made; later changes to trayAvailable reach only the
            // trayAvailable service.
            fake->available = trayAvailable;
            area = fake.get();
            return std::make_unique<sqltool::TTaskTrayIcon>(
                std::move(fake), std::make_unique<sqltool::testing::FakeOneShotTimer>());
        };
        services.openUrl = [this](const QUrl& url) {
            opened.push_back(url);
            // Every open is reported as succeeded.
            return true;
        };
        services.memory = [this] { return memory; };
        services.now = [this] { return now ? now : std::time(nullptr); };
        // Recording the box count lets a test tell whether a beep came before or after a given
        // box.
        services.beep = [this] { beeps.push_back(dialogs.boxes.size()); };
        return std::make_unique<sqltool::TFrmsql>(std::move(services));
    }

    // The backup list file the window reads and writes in the program folder.
    std::string ListPath() const { return common::ProgramFolder() + "hxopt.hxo"; }
    std::string StorePath() const { return store.path(); }

    // Throws instead of returning null, so a missing control fails the test with its name rather
    // than crashing on a null dereference.
    template <class T>
    static T& Find(QObject& window, const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        if (!found) throw std::runtime_error(std::string("no control ") + name);
        return *found;
    }
};

}  // namespace hx::test
