/*
 * Tests the rest of the about box: its version and memory labels, the HTTP requests of the version
 * check with and without a proxy, the client's time limit, and the download of a signed updater.
 * AboutBoxTest adds proxy settings to the shared fixture; AboutBoxDownloadTest publishes a version
 * file naming an updater script, runs the check first and then drives the download buttons, with
 * the host's onPump hook acting as a user would while the transfer runs. Mode and ScopedEnv are
 * small helpers for file permissions and environment variables.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "tests/support/SmtpPeer.h"
#include "tests/tools/AboutBoxFixture.h"
#include "tools/update/HttpClient.h"
#include "uishared/dialogs/MemoryLines.h"

namespace hx::test {
namespace {

const QString kDownloadFailed = "ダウンロードに失敗・中止しました。";

// Returns the permission bits of a path in octal, such as "700", or "none" when stat fails; the
// mask keeps the special bits along with rwx, and eight characters hold at most four octal digits
// plus the terminator.
std::string Mode(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return "none";
    char text[8];
    std::snprintf(text, sizeof text, "%o", info.st_mode & 07777);
    return text;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // Overwrites any value already set; the destructor removes the variable, and the name pointer
    // must outlive the object, as the literals passed below do.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { unsetenv(name_); }

private:
    const char* name_;
};

// 1536 bytes is 1.5 KB and rounds to 2, 2560 is 2.5 and also rounds to 2, 3584 is 3.5 and rounds
// to 4; 8589934592 divided by 1024 is 8388608, shown with commas.
TEST(AboutBoxMemory, KilobytesRoundHalvesToEvenWithGrouping) {
    const struct {
        std::uint64_t bytes;
        const char* total;
    } cases[] = {{1536, "物理メモリ　2 KB"},
                 {2560, "物理メモリ　2 KB"},
                 {3584, "物理メモリ　4 KB"},
                 {8589934592, "物理メモリ　8,388,608 KB"}};
    for (const auto& c : cases)
        EXPECT_EQ(uishared::PhysicalMemoryLine(c.bytes), QString::fromUtf8(c.total)) << c.bytes;
    // 1023 bytes is just under 1 KB and still shows as 1.
    EXPECT_EQ(uishared::AvailableMemoryLine(1023), "利用可能　　1 KB");
}

struct AboutBoxTest : AboutBoxFixture {
    // Turns the proxy on at the loopback address and the peer's port; the user is a parameter so a
    // blank one can be tried, while the password is always the one the peer expects.
    void UseProxy(const ProxyPeer& proxy, const std::string& user) {
        Setting("proxy", "1");
        Setting("proxy_address", "127.0.0.1");
        Setting("proxy_port", std::to_string(proxy.port()));
        Setting("proxy_user", user);
        Setting("proxy_pass", "pa55-word");
    }
};

TEST_F(AboutBoxTest, ShowsVersionsMemoryAndOpensTheHomePage) {
    Setting("HomePage", "https://example.org/hx/");
    auto box = Make();
    EXPECT_EQ(box->windowTitle(), "バージョン情報");
    EXPECT_EQ(Text(*box, "lbl_pgver"), "Product File Version 2.2.0.0");
    EXPECT_EQ(Text(*box, "lbl_dllver"), "dll not found...");
    EXPECT_EQ(Text(*box, "Label9"), "物理メモリ　8,388,608 KB");
    EXPECT_EQ(Text(*box, "Label10"), "利用可能　　3,145,728 KB");
    EXPECT_EQ(Text(*box, "Label_chkver"), "2200");
    EXPECT_EQ(Text(*box, "lbl_newinfo"), "");
    EXPECT_EQ(Button(*box, "Spb_verchk").text(), "　最新バージョンのチェック");
    EXPECT_FALSE(Find<QProgressBar>(*box, "PBar_download").isVisible());
    EXPECT_FALSE(Button(*box, "Spb_download_wihx").isVisible());
    EXPECT_EQ(Text(*box, "Label3"), "https://example.org/hx/");
    // The host records the URL, so opening the home page launches nothing.
    box->OpenHomePage();
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0], QUrl("https://example.org/hx/"));
    Button(*box, "Spb_OK").click();
    EXPECT_EQ(box->result(), QDialog::Accepted);
}

TEST_F(AboutBoxTest, AsksHeadThenGetWithTheClientsHeaders) {
    web.Serve("/downloads/HXCurrentVersion.txt", "2200\r\n");
    auto box = Make();
    Button(*box, "Spb_verchk").click();
    const auto requests = web.Requests();
    // The check asks HEAD first, then GET on the same path, both with the same fixed headers; the
    // empty Via shows no proxy stood between.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "HEAD");
    EXPECT_EQ(requests[1].method, "GET");
    for (const HttpRequest& request : requests) {
        EXPECT_EQ(request.path, "/downloads/HXCurrentVersion.txt");
        EXPECT_EQ(request.Header("Accept"), "text/html, */*");
        EXPECT_EQ(request.Header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
        EXPECT_EQ(request.Header("Via"), "");
    }
    EXPECT_EQ(Text(*box, "lbl_newinfo"), "現在のバージョンが最新バージョンです。");
}

TEST_F(AboutBoxTest, GoesThroughTheProxyWithItsCredentials) {
    ProxyPeer proxy("taro", "pa55-word");
    web.Serve("/downloads/HXCurrentVersion.txt", "2200\r\n");
    UseProxy(proxy, "taro");
    auto box = Make();
    Button(*box, "Spb_verchk").click();
    // The box texts are attached so a failure shows what the box said.
    EXPECT_TRUE(host.dialogs.boxes.empty()) << host.dialogs.texts().join("|").toStdString();
    const auto requests = web.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The Via header the proxy adds shows the GET passed through it with the configured
    // credentials, and the body that came back becomes the local copy.
    EXPECT_NE(requests[1].Header("Via").find("tinyproxy"), std::string::npos);
    EXPECT_EQ(requests[1].Header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(LocalCopy(), "2200\r\n");
}

TEST_F(AboutBoxTest, ABlankProxyUserSendsNoCredentialsAndTheProxyRefuses) {
    ProxyPeer proxy("taro", "pa55-word");
    web.Serve("/downloads/HXCurrentVersion.txt", "2200\r\n");
    UseProxy(proxy, "  ");
    auto box = Make();
    Button(*box, "Spb_verchk").click();
    // A user of only blanks counts as none, so no credentials go out; the proxy refuses and the
    // check fails before the web server sees any request.
    EXPECT_EQ(host.dialogs.texts(), QStringList{"最新バージョンのチェックが出来ませんでした。"});
    EXPECT_TRUE(web.Requests().empty());
}

// The proxy password was sealed under another key file (another account, a lost key file).
TEST_F(AboutBoxTest, AProxyPasswordThatDoesNotOpenIsNeverSentAsAnEmptyOne) {
    ProxyPeer proxy("taro", "pa55-word");
    web.Serve("/downloads/HXCurrentVersion.txt", "2200\r\n");
    UseProxy(proxy, "taro");
    // A new key file in the store's folder replaces the one the password needs, so it can't be
    // opened; the check stops with the re-enter box instead of sending an empty password, and
    // nothing reaches the server.
    test::WriteFile(host.Store().folder() + "/protect.key", std::string(32, 'k'));
    auto box = Make();
    Button(*box, "Spb_verchk").click();
    EXPECT_EQ(host.dialogs.texts(),
              QStringList{"プロキシのパスワードを復号できません。\r"
                          "オプション設定でパスワードを入力し直してください。"});
    EXPECT_TRUE(web.Requests().empty());
}

TEST_F(AboutBoxTest, WithTheProxyOffTheEnvironmentsProxyIsIgnored) {
    const std::string dead = "http://127.0.0.1:" + std::to_string(UnusedPort());
    // All three variables point at a loopback port from UnusedPort; the check still succeeds with
    // both requests reaching the server, so with the proxy setting off they are not used.
    ScopedEnv lower("http_proxy", dead), upper("HTTP_PROXY", dead), all("ALL_PROXY", dead);
    web.Serve("/downloads/HXCurrentVersion.txt", "2201\r\n");
    auto box = Make();
    Button(*box, "Spb_verchk").click();
    EXPECT_EQ(Text(*box, "lbl_newinfo"), "現在より新しいバージョンが見つかりました。");
    EXPECT_EQ(web.Requests().size(), 2u);
}

TEST(AboutBoxClient, AStalledPeerEndsTheTransferInsteadOfHanging) {
    SilentPeer silent;
    tools::HttpClient client;
    // With small time limits, a peer that never answers ends the Head call with an error that is
    // not a cancel.
    client.SetTimeLimits(5, 1);
    tools::HttpOutcome outcome =
        client.Head("http://127.0.0.1:" + std::to_string(silent.port()) + "/x");
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_FALSE(outcome.error.empty());
}

// A published updater: the version file names it, and the test signs what it serves.
struct AboutBoxDownloadTest : AboutBoxFixture {
    // The updater is a shell script that appends "started" to marker, so the test can see whether
    // and how often it ran.
    std::string marker = data / "marker";
    std::string updater = "#!/bin/sh\necho started >> '" + marker + "'\n";

    // Serves version 2201 naming two updater paths on the test server; only the first exists, and
    // a signature file is served only when one is given.
    void Publish(const std::string& content, std::optional<std::string> signature) {
        web.Serve("/downloads/HXCurrentVersion.txt", "2201\r\n" + web.host() +
                                                         "/dl/HXUPDATE.EXE\r\n" + web.host() +
                                                         "/dl/old/HXUPDATE.EXE\r\n");
        web.Serve("/dl/HXUPDATE.EXE", content);
        if (signature) web.Serve("/dl/HXUPDATE.EXE.sig", *signature);
    }
    // Runs the check, then forgets its box and beep so later assertions see only the download's.
    std::unique_ptr<tools::TAboutBox> Checked() {
        auto box = Make();
        Button(*box, "Spb_verchk").click();
        host.dialogs.boxes.clear();
        host.beeps = 0;
        return box;
    }
    // The state after a failed download: no updater saved or run, no quit, every button but cancel
    // usable and the progress bar hidden.
    void ExpectIdleWithoutUpdater(tools::TAboutBox& box) {
        EXPECT_EQ(Mode(data / "HXUPDATE.EXE"), "none");
        EXPECT_EQ(Mode(marker), "none");
        EXPECT_EQ(quits, 0);
        EXPECT_TRUE(Button(box, "Spb_verchk").isEnabled());
        EXPECT_TRUE(Button(box, "Spb_OK").isEnabled());
        EXPECT_TRUE(Button(box, "Spb_download_wihx").isEnabled());
        EXPECT_TRUE(Button(box, "Spb_download_ishx").isEnabled());
        EXPECT_FALSE(Button(box, "Spb_Cancel").isEnabled());
        EXPECT_FALSE(Find<QProgressBar>(box, "PBar_download").isVisible());
        // Nothing but the updater and the version file is left in the data folder.
        EXPECT_EQ(ListTreeText(data.path()), "HXCurrentVersion.txt\n");
    }
};

TEST_F(AboutBoxDownloadTest, ASignedUpdaterIsStartedOnceAndTheProgramQuits) {
    Publish(updater, signer.Sign(updater));
    auto box = Checked();
    Button(*box, "Spb_download_wihx").click();
    EXPECT_TRUE(host.dialogs.boxes.empty()) << host.dialogs.texts().join("|").toStdString();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(box->result(), QDialog::Accepted);
    // The saved updater is executable for its owner only and holds exactly the served bytes.
    EXPECT_EQ(Mode(data / "HXUPDATE.EXE"), "700");
    EXPECT_EQ(ReadFile(data / "HXUPDATE.EXE"), updater);
    // Polls for up to ten seconds, every 20 ms, since the updater runs as a separate process.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The shell makes the file before it writes the line into it: the line is waited for.
    while ((Mode(marker) == "none" || !ReadFile(marker).ends_with('\n')) &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(ReadFile(marker), "started\n");
}

TEST_F(AboutBoxDownloadTest, NothingStartsWithoutAGoodSignature) {
    const struct {
        const char* name;
        std::string content;
        std::optional<std::string> signature;
    } cases[] = {
        {"bad signature", updater, signer.Sign(updater + "x")},
        {"signature of another key", updater, TestSigner().Sign(updater)},
        {"short signature", updater, signer.Sign(updater).substr(0, 63)},
        {"no signature", updater, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's signature is removed first, so the no-signature case really has
        // none.
        web.Remove("/dl/HXUPDATE.EXE.sig");
        Publish(c.content, c.signature);
        auto box = Checked();
        Button(*box, "Spb_download_wihx").click();
        // Each rejected signature gives one error box at the question position and one beep, and
        // nothing is saved or started.
        EXPECT_EQ(host.dialogs.texts(), QStringList{kDownloadFailed});
        ASSERT_EQ(host.dialogs.boxes.size(), 1u);
        EXPECT_EQ(host.dialogs.boxes[0].icon, uishared::BoxIcon::Error);
        EXPECT_EQ(host.dialogs.boxes[0].position, uishared::QuestionPosition(*box));
        EXPECT_EQ(host.beeps, 1);
        ExpectIdleWithoutUpdater(*box);
    }
}

TEST_F(AboutBoxDownloadTest, AMissingUpdaterShowsTheFailure) {
    Publish(updater, signer.Sign(updater));
    auto box = Checked();
    Button(*box, "Spb_download_ishx").click();  // "/dl/old/HXUPDATE.EXE" is not there
    EXPECT_EQ(host.dialogs.texts(), QStringList{kDownloadFailed});
    // The last request was for the missing path, so the failure came from the download itself.
    EXPECT_EQ(web.Requests().back().path, "/dl/old/HXUPDATE.EXE");
    ExpectIdleWithoutUpdater(*box);
}

// The version file is the server's text: what the failure quotes of it reaches standard error
// with its control characters shown, not obeyed by the terminal.
TEST_F(AboutBoxDownloadTest, AHostileUpdaterLineReachesStandardErrorEscaped) {
    // The second line holds escape and bell control bytes where an address would be.
    web.Serve("/downloads/HXCurrentVersion.txt", "2201\r\n\x1b[2J\x1b]0;title\x07\r\n");
    auto box = Checked();
    testing::internal::CaptureStderr();
    Button(*box, "Spb_download_wihx").click();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(host.dialogs.texts(), QStringList{kDownloadFailed});
    // Standard error must hold that line in escaped form and none of the raw control bytes.
    EXPECT_NE(errors.find("\"\\x1b[2J\\x1b]0;title\\x07\""), std::string::npos) << errors;
    EXPECT_EQ(errors.find_first_of(std::string("\x1b\x07")), std::string::npos) << errors;
    ExpectIdleWithoutUpdater(*box);
}

TEST_F(AboutBoxDownloadTest, CancelAtTheFirstProgressEventStopsTheDownload) {
    // Eight mebibytes keep the transfer running long enough to let events in before it ends.
    const std::string large(8 << 20, 'u');
    Publish(large, signer.Sign(large));
    auto box = Checked();
    bool busyDuringTransfer = false;
    // Acts at the first pump where cancel is enabled: records whether the other controls are
    // locked and the progress bar shows, clicks cancel and clears itself so it acts only once.
    host.onPump = [&] {
        QPushButton& cancel = Button(*box, "Spb_Cancel");
        if (!cancel.isEnabled()) return;
        busyDuringTransfer = !Button(*box, "Spb_verchk").isEnabled() &&
                             !Button(*box, "Spb_OK").isEnabled() &&
                             !Button(*box, "Spb_download_ishx").isEnabled() &&
                             Find<QProgressBar>(*box, "PBar_download").isVisible();
        cancel.click();
        host.onPump = nullptr;
    };
    Button(*box, "Spb_download_wihx").click();
    EXPECT_TRUE(busyDuringTransfer);
    // A cancelled download reports through the label and the same failure box as any other
    // failure.
    EXPECT_EQ(Text(*box, "lbl_newinfo"), "ダウンロードを中止しました。");
    EXPECT_EQ(host.dialogs.texts(), QStringList{kDownloadFailed});
    ExpectIdleWithoutUpdater(*box);
}

TEST_F(AboutBoxDownloadTest, TheCloseBoxDuringADownloadCancelsItAndCloses) {
    const std::string large(8 << 20, 'u');
    Publish(large, signer.Sign(large));
    auto box = Checked();
    host.onPump = [&] {
        host.onPump = nullptr;
        box->close();
        EXPECT_TRUE(box->isVisible());  // not before the transfer has unwound
    };
    // Once the click returns, the close has taken effect: hidden and rejected, with no failure
    // box, no saved updater and no quit.
    Button(*box, "Spb_download_wihx").click();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->result(), QDialog::Rejected);
    EXPECT_TRUE(host.dialogs.boxes.empty());
    EXPECT_EQ(Mode(data / "HXUPDATE.EXE"), "none");
    EXPECT_EQ(quits, 0);
}

TEST_F(AboutBoxDownloadTest, ProgressShowsReceivedAndTotalBytes) {
    const std::string large(3 << 20, 'u');
    // 3 << 20 is 3,145,728 bytes; the signature covers other bytes, so the finished file is
    // rejected and nothing starts after the progress has been read.
    Publish(large, signer.Sign(large + "x"));
    auto box = Checked();
    QStringList shown;
    // Records each distinct label text seen at a pump; the expected one shows the whole size
    // received, with grouped digits.
    host.onPump = [&] {
        const QString text = Text(*box, "lbl_newinfo");
        if (shown.isEmpty() || shown.back() != text) shown << text;
    };
    Button(*box, "Spb_download_wihx").click();
    EXPECT_TRUE(shown.contains("受信済み : 3,145,728 バイト 全サイズ : 3,145,728 バイト"))
        << shown.join("\n").toStdString();
}

}  // namespace
}  // namespace hx::test
