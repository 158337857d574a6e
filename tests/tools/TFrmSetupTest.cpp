/*
 * Tests the setup window, which creates or removes one desktop entry file in each of three places
 * (desktop, send-to and startup) from three check boxes, and records each choice under the setup
 * key. The fixture's Apply builds a TFrmSetup for a program path in the temporary folder, sets the
 * boxes and clicks Button_create. The tests then inspect the files under ShortcutFolder, their
 * text and mode, the stored booleans, beeps and message boxes. One test runs the written send-to
 * entry through gio to check the Exec line's quoting, and the last one pins the quoting and
 * escaping helpers directly.
 */
#include "tools/TFrmSetup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "common/settings/ProgramSettings.h"
#include "tests/support/TempDir.h"
#include "tests/tools/RecordingToolHost.h"
#include "tests/tools/ToolTestFiles.h"
#include "ui_TFrmSetup.h"

namespace hx {
namespace {

using test::Put;
using tools::ShortcutPlace;
using tools::TFrmSetup;

struct TFrmSetupTest : ::testing::Test {
    test::TempDir dir;
    test::RecordingToolHost host;
    const QString program = QString::fromStdString(dir / "bin/hx2000");

    // Each place holds one entry with this fixed name, so other files in the same folder are never
    // touched.
    static std::string ShortcutPath(ShortcutPlace place) {
        return (tools::ShortcutFolder(place) + QStringLiteral("/Hozonix 2000.desktop"))
            .toStdString();
    }
    static bool Exists(ShortcutPlace place) {
        return QFile::exists(QString::fromStdString(ShortcutPath(place)));
    }
    // A fresh window is built for each call, so all state between calls passes through the store
    // and the files.
    void Apply(bool desktop, bool sendTo, bool startup) {
        TFrmSetup window(host, program);
        window.ui().CheckBox1->setChecked(desktop);
        window.ui().CheckBox2->setChecked(sendTo);
        window.ui().CheckBox3->setChecked(startup);
        window.ui().Button_create->click();
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    // Reads with a default of false, so a choice that was never written reads as off.
    std::vector<bool> Stored() {
        std::vector<bool> values;
        for (const char* name : {"DeskTop", "SendTo", "StartUp"})
            values.push_back(host.Store().ReadBool(common::kSetupKey, name, false));
        return values;
    }
};

TEST_F(TFrmSetupTest, OnlySendToRemovesTheOtherShortcutsAndWritesTheOpenWithEntry) {
    Put(ShortcutPath(ShortcutPlace::Desktop), "old");
    Put(ShortcutPath(ShortcutPlace::Startup), "old");
    const std::string neighbour =
        tools::ShortcutFolder(ShortcutPlace::Desktop).toStdString() + "/Other.desktop";
    Put(neighbour, "kept");
    Apply(false, true, false);
    EXPECT_FALSE(Exists(ShortcutPlace::Desktop));
    EXPECT_FALSE(Exists(ShortcutPlace::Startup));
    EXPECT_EQ(test::ReadFile(neighbour), "kept");
    // %F hands the chosen files to the program, and NoDisplay keeps the send-to entry out of
    // menus.
    EXPECT_EQ(test::ReadFile(ShortcutPath(ShortcutPlace::SendTo)),
              "[Desktop Entry]\nType=Application\nName=Hozonix 2000\nExec=\"" + dir.path() +
                  "/bin/hx2000\" %F\nPath=" + dir.path() +
                  "/bin\nMimeType=inode/directory;application/octet-stream;\nNoDisplay=true\n");
    struct stat info {};
    ASSERT_EQ(stat(ShortcutPath(ShortcutPlace::SendTo).c_str(), &info), 0);
    // Masking with 0777 keeps only the permission bits of st_mode.
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    EXPECT_EQ(Stored(), (std::vector<bool>{false, true, false}));
    // Creating beeps once, as Cancel does below; no message box appears when every file was
    // written.
    EXPECT_EQ(host.beeps, 1);
    EXPECT_TRUE(host.dialogs.boxes.empty());
}

TEST_F(TFrmSetupTest, ReopeningShowsTheLastChoiceEvenWhenTheFilesWereDeletedByHand) {
    Apply(true, false, true);
    ASSERT_TRUE(Exists(ShortcutPlace::Desktop) && Exists(ShortcutPlace::Startup));
    // The desktop and autostart entries start the program without arguments.
    EXPECT_NE(test::ReadFile(ShortcutPath(ShortcutPlace::Startup))
                  .find("Exec=\"" + dir.path() + "/bin/hx2000\"\n"),
              std::string::npos);
    QFile::remove(QString::fromStdString(ShortcutPath(ShortcutPlace::Desktop)));
    QFile::remove(QString::fromStdString(ShortcutPath(ShortcutPlace::Startup)));
    // The boxes follow the stored choices, not the files, which were removed by hand.
    TFrmSetup window(host, program);
    EXPECT_TRUE(window.ui().CheckBox1->isChecked());
    EXPECT_FALSE(window.ui().CheckBox2->isChecked());
    EXPECT_TRUE(window.ui().CheckBox3->isChecked());
}

TEST_F(TFrmSetupTest, CancelChangesNothing) {
    Apply(true, false, false);
    const std::string before = test::ReadFile(ShortcutPath(ShortcutPlace::Desktop));
    TFrmSetup window(host, program);
    window.ui().CheckBox1->setChecked(false);
    window.ui().CheckBox2->setChecked(true);
    // Cancel leaves the existing desktop entry byte for byte, creates no send-to entry and writes
    // no choice, but it still beeps once.
    window.ui().Button_cancel->click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(test::ReadFile(ShortcutPath(ShortcutPlace::Desktop)), before);
    EXPECT_FALSE(Exists(ShortcutPlace::SendTo));
    EXPECT_EQ(Stored(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(host.beeps, 1);
}

TEST_F(TFrmSetupTest, ALauncherRunsAnOddlyNamedProgramWithExactlyTheChosenFile) {
    if (QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty())
        GTEST_SKIP() << "gio (libglib2.0-bin) is not installed";
    // The folder holds quotes, $, backticks, a backslash and spaces, and each of these must
    // survive the Exec line unchanged.
    const std::string folder = dir / "my \"odd\" $HOME `id` \\ place";
    const std::string output = dir / "args.txt";
    // Writes its working folder and each argument on a line of its own.
    Put(folder + "/run me", "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > '" +
                                output + ".part' && mv '" + output + ".part' '" + output + "'\n");
    ASSERT_EQ(chmod((folder + "/run me").c_str(), 0755), 0);
    const std::string chosen = dir / "a file $x.txt";
    Put(chosen, "data");
    TFrmSetup window(host, QString::fromStdString(folder + "/run me"));
    window.ui().CheckBox2->setChecked(true);
    window.ui().Button_create->click();
    ASSERT_TRUE(host.dialogs.boxes.empty());

    QProcess gio;
    gio.start(QStringLiteral("gio"), {QStringLiteral("launch"),
                                      QString::fromStdString(ShortcutPath(ShortcutPlace::SendTo)),
                                      QString::fromStdString(chosen)});
    // gio returns once it has started the program, not once the program has finished.
    ASSERT_TRUE(gio.waitForFinished(60000));
    ASSERT_EQ(gio.exitCode(), 0) << gio.readAllStandardError().toStdString();
    // The launched program runs on its own; wait until it has written its answer.
    for (int i = 0; i < 600 && !QFile::exists(QString::fromStdString(output)); ++i)
        QThread::msleep(100);
    // The working folder must equal the entry's Path, and there must be exactly one argument equal
    // to the chosen file, with no splitting or expansion.
    EXPECT_EQ(test::ReadFile(output), folder + "\n[" + chosen + "]\n");
}

TEST_F(TFrmSetupTest, AShortcutThatCannotBeWrittenIsNamedAndTheChoiceStoredAllTheSame) {
    const std::string autostart = tools::ShortcutFolder(ShortcutPlace::Startup).toStdString();
    // A plain file where the autostart folder belongs makes the startup entry impossible to write.
    Put(autostart, "a plain file where the folder belongs");
    Apply(false, false, true);
    ASSERT_EQ(host.dialogs.boxes.size(), 1u);
    const QString text = host.dialogs.boxes[0].text;
    EXPECT_TRUE(
        text.startsWith(QString::fromUtf8("次のショートカットを作成または削除できませんでした。")));
    EXPECT_TRUE(text.contains(QString::fromStdString(autostart + "/Hozonix 2000.desktop")));
    EXPECT_EQ(host.dialogs.boxes[0].icon, uishared::BoxIcon::Error);
    // The blocking file is left exactly as it was, and the choice is stored anyway.
    EXPECT_EQ(test::ReadFile(autostart), "a plain file where the folder belongs");
    EXPECT_EQ(Stored(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(host.beeps, 1);
}

TEST(DesktopShortcut, ExecArgumentsAreQuotedAndEscaped) {
    EXPECT_EQ(tools::QuotedExecArgument(QStringLiteral("/a b/\"x\"$y`z`\\w")),
              QStringLiteral("\"/a b/\\\"x\\\"\\$y\\`z\\`\\\\w\""));
    EXPECT_EQ(tools::EscapedEntryValue(QStringLiteral(" a\\b\nc")),
              QStringLiteral("\\sa\\\\b\\nc"));
}

}  // namespace
}  // namespace hx
