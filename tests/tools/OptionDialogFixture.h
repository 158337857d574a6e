/*
 * Gives option-dialog tests a temporary data folder, a recording host rooted at it and that host's
 * settings store; Open builds a new TFrmOption over the host on each call. Control looks up a
 * named child of the dialog and marks a missing one as a failure. Setting and Set read and write
 * text under the settings key by default, with Setting giving "<missing>" for an absent value.
 */
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <memory>

#include "common/settings/ProgramSettings.h"
#include "common/settings/SettingsStore.h"
#include "tests/support/TempDir.h"
#include "tests/tools/RecordingToolHost.h"
#include "tools/TFrmOption.h"

namespace hx::test {

// The options dialog over a fresh store and data folder.
struct OptionDialogFixture : ::testing::Test {
    TempDir dir;
    // The host is built from dir, so dir must stay declared before it, and store after it.
    RecordingToolHost host{QString::fromStdString(dir.path()) + QLatin1Char('/')};
    common::SettingsStore& store = host.Store();

    std::unique_ptr<tools::TFrmOption> Open() { return std::make_unique<tools::TFrmOption>(host); }
    template <class T = QWidget>
    static T& Control(QWidget& dialog, const char* name) {
        T* control = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    static QLineEdit& Edit(QWidget& dialog, const char* name) {
        return Control<QLineEdit>(dialog, name);
    }
    static QAbstractButton& Button(QWidget& dialog, const char* name) {
        return Control<QAbstractButton>(dialog, name);
    }
    std::string Setting(const char* name, std::string_view key = common::kSettingsKey) {
        return store.ReadText(key, name, "<missing>");
    }
    void Set(const char* name, const char* text, std::string_view key = common::kSettingsKey) {
        ASSERT_TRUE(store.WriteText(key, name, text).ok());
    }
    // Opens the dialog and confirms it at once.
    void OpenAndConfirm() {
        auto dialog = Open();
        dialog->BitBtn1Click();
    }
};

}  // namespace hx::test
