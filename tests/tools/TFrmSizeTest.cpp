/*
 * Tests the size-counting window TFrmSize against a fake host and a fake volume layer.
 * FixedVolumes reports one free-space figure for every path and records each path it is asked
 * about. PumpingHost runs a test callback each time the window pumps messages during a count, so a
 * test can read the running figures or stop the count partway. The fixture adds source rows to the
 * host and can write the "FileSizeH" setting before a window is built. Each test builds a fresh
 * window, calls BitFileSizeClick, and then reads the label texts.
 */
#include "tools/TFrmSize.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QLabel>
#include <QPushButton>
#include <functional>

#include "common/settings/ProgramSettings.h"
#include "platform/Volumes.h"
#include "tests/support/TempDir.h"
#include "tests/tools/RecordingToolHost.h"
#include "tests/tools/ToolTestFiles.h"
#include "ui_TFrmSize.h"

namespace hx {
namespace {

using common::SourceItemRow;
using test::Destination;
using test::Put;
using tools::TFrmSize;

// The free space a test chooses, for every path.
class FixedVolumes : public platform::Volumes {
public:
    // Reported by Space for any path; it stays zero until a test sets it.
    std::uint64_t freeBytes = 0;
    // Every path passed to Space, in call order, so a test can check which folders were measured.
    std::vector<std::string> asked;
    Result<platform::VolumeFacts> Describe(const std::string&) const override {
        // This fake never gives volume facts: any caller gets an ENOSYS error.
        return Result<platform::VolumeFacts>::Error(ENOSYS);
    }
    Result<platform::DiskSpace> Space(const std::string& path) const override {
        // Space is const in the interface, so recording the path needs the const_cast.
        const_cast<FixedVolumes*>(this)->asked.push_back(path);
        platform::DiskSpace space;
        space.freeBytes = freeBytes;
        return space;
    }
    Status ProbeWrite(const std::string&) const override { return Status::Ok(); }
};

// A host whose message pump runs what the test wants done during a count.
class PumpingHost : public test::RecordingToolHost {
public:
    // Runs after the base pump on every call; while it is empty, pumping does only what the
    // recording host does.
    std::function<void()> onPump;
    void ProcessPendingMessages() override {
        RecordingToolHost::ProcessPendingMessages();
        if (onPump) onPump();
    }
};

struct TFrmSizeTest : ::testing::Test {
    test::TempDir dir;
    PumpingHost host;
    FixedVolumes volumes;

    // Appends one source row to the host. Checked defaults to true so that the row takes part in
    // the count.
    void Source(const std::string& path, bool checked = true) {
        SourceItemRow row;
        row.path = path;
        row.checked = checked;
        host.sources.push_back(row);
    }
    void SetFastMode(bool on) {
        // ASSERT_TRUE in a void helper returns only from the helper. It is called before the
        // window is built, so the window sees the new value.
        ASSERT_TRUE(host.Store().WriteBool(common::kSettingsKey, "FileSizeH", on).ok());
    }
    static std::string Shown(QLabel* label) { return label->text().toStdString(); }
};

// Each pair of cases sits on either side of a verdict band's edge. For example, 5 MB and 6 MB get
// different texts, as do 50 MB and 51 MB. MB - 1 = 1048575 bytes shows 0 MB, so the megabyte
// figure is rounded down.
TEST_F(TFrmSizeTest, VerdictsAtTheEdgesOfTheirBands) {
    struct Case {
        std::uint64_t bytes;
        const char* megabytes;
        const char* verdict;
    };
    constexpr std::uint64_t MB = 1024 * 1024;
    const Case cases[] = {
        {MB - 1, "約 0 MB", "これなら、フロッピーにもはいるかな。"},
        {2 * MB, "約 2 MB", "ハードディスクに、バックアップしても安心だね"},
        {5 * MB, "約 5 MB", "ハードディスクに、バックアップしても安心だね"},
        {6 * MB, "約 6 MB", "まだまだハードディスクにいける。"},
        {50 * MB, "約 50 MB", "まだまだハードディスクにいける。"},
        {51 * MB, "約 51 MB", "空き容量に余裕があればハードディスクへバックアップ"},
        {120 * MB, "約 120 MB", "空き容量に余裕があればハードディスクへバックアップ"},
        {121 * MB, "約 121 MB", "ＭＯ（２３０ＭＢ）があればいける！！"},
        {230 * MB, "約 230 MB", "ＭＯ（２３０ＭＢ）があればいける！！"},
        {231 * MB, "約 231 MB", "んー時間かかりますぞ。でも、備えあれば憂え成し"},
        {500 * MB, "約 500 MB", "んー時間かかりますぞ。でも、備えあれば憂え成し"},
        {501 * MB, "約 501 MB", "大変な量ですね。がんばって！！"},
        {1000 * MB, "約 1000 MB", "大変な量ですね。がんばって！！"},
        {1001 * MB, "約 1001 MB", "巨大な空き容量のメディアが必要です。"},
    };
    // One file is reused for every case; truncate grows it to the case's size without writing any
    // data.
    const std::string file = dir / "sparse.bin";
    Put(file, "");
    Source(file);
    for (const Case& c : cases) {
        ASSERT_EQ(truncate(file.c_str(), static_cast<off_t>(c.bytes)), 0);
        // A fresh window per case, so no figures from the previous size carry over.
        TFrmSize window(host, volumes);
        window.BitFileSizeClick();
        EXPECT_EQ(Shown(window.ui().Label14), std::to_string(c.bytes) + "B");
        EXPECT_EQ(Shown(window.ui().Label7), c.megabytes);
        EXPECT_EQ(Shown(window.ui().Label12), c.verdict) << c.bytes;
        EXPECT_EQ(Shown(window.ui().Label4), "1 個");
        EXPECT_EQ(Shown(window.ui().Label8), "容量計算終了");
    }
}

// One 1500-byte file plus four folders. The window pumps once during the count and shows 2 KB
// there, which is 1500 / 1024 = 1.46 rounded up. The final figure, 1 KB, is the same value rounded
// down.
TEST_F(TFrmSizeTest, KilobytesRoundUpWhileCountingAndDownAtTheEnd) {
    Put(dir / "src/a.bin", std::string(1500, 'a'));
    // Four folders after the file give the window its fourth turn while the count is odd.
    for (const char* name : {"b", "c", "d", "e"})
        test::MakeDirs(dir / "src/" + name);
    Source(dir / "src/");
    SetFastMode(false);
    TFrmSize window(host, volumes);
    std::vector<std::string> running;
    // Records the kilobyte label at every pump.
    host.onPump = [&] { running.push_back(Shown(window.ui().Label6)); };
    window.BitFileSizeClick();
    // Exactly one pump happened, and it showed the rounded-up figure.
    EXPECT_EQ(running, std::vector<std::string>{"2 KB"});
    EXPECT_EQ(Shown(window.ui().Label6), "1 KB");
    EXPECT_EQ(Shown(window.ui().Label14), "1500B");
    EXPECT_EQ(Shown(window.ui().Label4), "1 個");
    EXPECT_EQ(Shown(window.ui().Label5), "4 個");
}

// The pump callback stops the count the first time it runs. The expected figures (one 100-byte
// file and one folder) are what had been counted by then.
TEST_F(TFrmSizeTest, StoppingDuringACountKeepsTheFiguresSoFar) {
    // How the user stops it, and whether the window then closes.
    struct Case {
        const char* how;
        std::function<void(TFrmSize&)> act;
        bool closes;
    };
    const Case cases[] = {
        {"cancel button", [](TFrmSize& w) { w.ui().BtnSizeCancel->click(); }, false},
        {"OK button", [](TFrmSize& w) { w.ui().BitOk->click(); }, true},
        {"close box", [](TFrmSize& w) { w.close(); }, true},
    };
    Put(dir / "src/a.bin", std::string(100, 'a'));
    Put(dir / "src/b/x.bin", std::string(10, 'x'));
    Put(dir / "src/c/y.bin", std::string(10, 'y'));
    Source(dir / "src/");
    for (const Case& c : cases) {
        TFrmSize window(host, volumes);
        // Shown, so that isVisible can tell whether stopping also closed the window.
        window.show();
        bool startEnabled = true;
        host.onPump = [&] {
            startEnabled = window.ui().BitFileSize->isEnabled();
            // A second start meanwhile must not begin another count.
            window.ui().BitFileSize->click();
            c.act(window);
        };
        window.BitFileSizeClick();
        // Cleared before the next case, because the lambda refers to this case's window, which
        // ends with the loop body.
        host.onPump = nullptr;
        // The start button was disabled while the count ran.
        EXPECT_FALSE(startEnabled) << c.how;
        EXPECT_EQ(Shown(window.ui().Label8), "確認をキャンセルしました") << c.how;
        EXPECT_EQ(Shown(window.ui().Label4), "1 個") << c.how;
        EXPECT_EQ(Shown(window.ui().Label14), "100B") << c.how;
        EXPECT_EQ(Shown(window.ui().Label5), "1 個") << c.how;
        EXPECT_EQ(window.isVisible(), !c.closes) << c.how;
        // The start button is enabled again after the stop, for every way of stopping.
        EXPECT_TRUE(window.ui().BitFileSize->isEnabled()) << c.how;
    }
}

// The free space is 12345 MB plus 600 KB, which is shown as 12,346. The label stays empty with no
// destination and with a "//host/share/" destination. In the local case Space is asked only for
// that folder, so the first two windows never measured anything.
TEST_F(TFrmSizeTest, FreeSpaceOfTheDestinationOnlyWhenThereIsOne) {
    volumes.freeBytes = 12345ull * 1024 * 1024 + 600 * 1024;
    {
        TFrmSize window(host, volumes);
        window.BitFileSizeClick();
        EXPECT_EQ(Shown(window.ui().Label9), "");
    }
    {
        host.destinations = {Destination("//host/share/")};
        TFrmSize window(host, volumes);
        window.BitFileSizeClick();
        EXPECT_EQ(Shown(window.ui().Label9), "");
    }
    host.destinations = {Destination(dir / "backup/")};
    TFrmSize window(host, volumes);
    window.BitFileSizeClick();
    EXPECT_EQ(Shown(window.ui().Label9), "約 12,346MB");
    EXPECT_EQ(volumes.asked, std::vector<std::string>{dir / "backup/"});
}

}  // namespace
}  // namespace hx
