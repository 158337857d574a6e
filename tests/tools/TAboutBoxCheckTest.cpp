/*
 * Runs the about box's version check against one version file per case and checks every visible
 * result: the status label, the message box and beep, the download buttons and their texts, the
 * news label and the local copy of the version file. Each case says what the test server serves,
 * what local copy exists beforehand and where the update host setting points; the fixture provides
 * the server, the data folder and the host that records boxes. After a check that produced a
 * version, both download buttons are clicked to see which paths they request.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tests/tools/AboutBoxFixture.h"

namespace hx::test {
namespace {

using uishared::BoxIcon;

// The served news ends every line with CRLF, while the label shows the four lines joined by CRLF
// with no final one.
const std::string kNews = "news 1\r\nnews 2\r\nnews 3\r\nnews 4\r\n";
const QString kNewsShown = "news 1\r\nnews 2\r\nnews 3\r\nnews 4";
const QString kUpToDate = "現在のバージョンが最新バージョンです。";
const QString kNewer = "現在より新しいバージョンが見つかりました。";
const QString kFailed = "最新バージョンのチェックが出来ませんでした。";

// One row of the table: the version file and settings to start from, then every result expected
// once the check is done.
struct CheckCase {
    const char* name;
    std::optional<std::string> served;  // empty: no version file (404)
    std::string oldCopy;                // the local copy before the check; "<none>": none
    std::string updateHost;             // "<web>": the test's server
    // What shows afterwards; an empty version: the download buttons stay hidden.
    QString newInfo;
    QString boxText;
    BoxIcon boxIcon = BoxIcon::None;
    QString version;
    QString news;
    std::string withInstaller, withoutInstaller;  // the paths a download asks for
    std::string localCopy;  // "<served>": the served bytes; "<old>": the old copy
};

// In every case that yields a version the news label holds four lines joined by CRLF, absent lines
// left empty: "one line only" shows just three CRLFs. The first line's digits become the button
// text with dots between them, so 2201 shows as Ver 2.2.0.1. Of the failing cases, "not a number",
// "a blank before the number" and "binary" still leave the served bytes as the local copy, while
// "over-long" and the unreachable ones keep the old copy.
const CheckCase kChecks[] = {
    {"same", "2200\r\n{host}/with.exe\r\n{host}/without.exe\r\n" + kNews, "<none>", "<web>",
     kUpToDate, "", BoxIcon::None, "Ver 2.2.0.0 のダウンロード", kNewsShown, "/with.exe",
     "/without.exe", "<served>"},
    {"newer", "2201\r\n{host}/with.exe\r\n{host}/without.exe\r\n" + kNews, "<none>", "<web>",
     kNewer, kNewer, BoxIcon::Information, "Ver 2.2.0.1 のダウンロード", kNewsShown, "/with.exe",
     "/without.exe", "<served>"},
    {"older", "2100\r\n{host}/a\r\n{host}/b\r\n" + kNews, "<none>", "<web>", kUpToDate, "",
     BoxIcon::None, "Ver 2.1.0.0 のダウンロード", kNewsShown, "/a", "/b", "<served>"},
    {"shorter than the old copy", "2200\r\n{host}/a\r\n{host}/b\r\nonly news",
     "2200\r\nx\r\ny\r\n" + kNews, "<web>", kUpToDate, "", BoxIcon::None,
     "Ver 2.2.0.0 のダウンロード", "only news\r\n\r\n\r\n", "/a", "/b", "<served>"},
    {"one line only", "2201", "<none>", "<web>", kNewer, kNewer, BoxIcon::Information,
     "Ver 2.2.0.1 のダウンロード", "\r\n\r\n\r\n", "", "", "<served>"},
    {"empty second line", "2200\r\n\r\n{host}/b\r\n", "<none>", "<web>", kUpToDate, "",
     BoxIcon::None, "Ver 2.2.0.0 のダウンロード", "\r\n\r\n\r\n", "", "/b", "<served>"},
    {"news are plain text", "2200\r\n{host}/a\r\n{host}/b\r\n<b>bold</b>\r\n", "<none>", "<web>",
     kUpToDate, "", BoxIcon::None, "Ver 2.2.0.0 のダウンロード", "<b>bold</b>\r\n\r\n\r\n", "/a",
     "/b", "<served>"},
    // What fails shows the check's box and leaves the labels as they were.
    {"not a number", "22a0\r\na\r\nb\r\n", "OLD", "<web>", "", kFailed, BoxIcon::Error, "", "", "",
     "", "<served>"},
    {"a blank before the number", " 2201\r\na\r\nb\r\n", "OLD", "<web>", "", kFailed,
     BoxIcon::Error, "", "", "", "", "<served>"},
    {"binary", std::string("2201\r\n\0\xff\xfe\x80", 10), "OLD", "<web>", "", kFailed,
     BoxIcon::Error, "", "", "", "", "<served>"},
    {"over-long", "2200\r\n" + std::string(70000, 'x'), "OLD", "<web>", "", kFailed, BoxIcon::Error,
     "", "", "", "", "<old>"},
    {"404", std::nullopt, "OLD", "<web>", "", kFailed, BoxIcon::Error, "", "", "", "", "<old>"},
    {"no server", std::nullopt, "OLD", "<dead>", "", kFailed, BoxIcon::Error, "", "", "", "",
     "<old>"},
    {"empty UpdateHost", "2201\r\n", "<none>", "", "", kFailed, BoxIcon::Error, "", "", "", "",
     "<none>"},
};

class AboutBoxCheckTest : public AboutBoxFixture,
                          public ::testing::WithParamInterface<CheckCase> {};

TEST_P(AboutBoxCheckTest, ShowsWhatTheVersionFileSays) {
    const CheckCase& c = GetParam();
    std::string served = c.served.value_or("");
    // Each replacement searches again from the start, because the inserted host shifts later
    // positions; 6 is the length of "{host}".
    for (auto at = served.find("{host}"); at != std::string::npos; at = served.find("{host}"))
        served.replace(at, 6, web.host());
    // With no served file the server answers the version path with not found.
    if (c.served) web.Serve("/downloads/HXCurrentVersion.txt", served);
    if (c.oldCopy != "<none>") WriteFile(data / "HXCurrentVersion.txt", c.oldCopy);
    // <dead> points the update host at the loopback address on a port from UnusedPort; any other
    // value but <web> is written as the setting itself, so the last case stores an empty host.
    if (c.updateHost == "<dead>") {
        Setting("UpdateHost", "127.0.0.1:" + std::to_string(UnusedPort()));
    } else if (c.updateHost != "<web>") {
        Setting("UpdateHost", c.updateHost);
    }
    auto box = Make();
    Button(*box, "Spb_verchk").click();

    EXPECT_EQ(Text(*box, "lbl_newinfo"), c.newInfo);
    // A case without box text expects silence: no box and no beep; otherwise exactly one box with
    // a single Yes button at the question position, and one beep.
    if (c.boxText.isEmpty()) {
        EXPECT_TRUE(host.dialogs.boxes.empty());
        EXPECT_EQ(host.beeps, 0);
    } else {
        ASSERT_EQ(host.dialogs.boxes.size(), 1u);
        const uishared::BoxRequest& shown = host.dialogs.boxes[0];
        EXPECT_EQ(shown.text, c.boxText);
        EXPECT_EQ(shown.icon, c.boxIcon);
        EXPECT_EQ(shown.buttons, std::vector<uishared::BoxButton>{uishared::BoxButton::Yes});
        EXPECT_EQ(shown.position, uishared::QuestionPosition(*box));
        EXPECT_EQ(host.beeps, 1);
    }
    QPushButton& with = Button(*box, "Spb_download_wihx");
    QPushButton& without = Button(*box, "Spb_download_ishx");
    QPushButton& cancel = Button(*box, "Spb_Cancel");
    // The download and cancel buttons show only when the check produced a version.
    EXPECT_EQ(with.isVisible(), !c.version.isEmpty());
    EXPECT_EQ(cancel.isVisible(), !c.version.isEmpty());
    if (!c.version.isEmpty()) {
        EXPECT_EQ(with.text(), c.version + "(Windows 2000/XP/Vistaの方はこちら)");
        EXPECT_EQ(without.text(), c.version + "(Windows 95/98/ME/NT4の方はこちら)");
        EXPECT_EQ(cancel.text(), "ダウンロードを中止する");
        EXPECT_EQ(with.toolTip(),
                  "Windowsインストーラがインストールされている場合はこちらです。\r\n"
                  "Windows2000/XP/Vistaは標準でインストールされています。");
        EXPECT_EQ(without.toolTip(),
                  "Winodwsインストーラがインストールされていない場合はこちらです。");
    }
    EXPECT_EQ(Text(*box, "lbl_info"), c.news);
    // The label must use plain text, so markup from the server, as in the <b> case, shows
    // literally.
    EXPECT_EQ(Find<QLabel>(*box, "lbl_info").textFormat(), Qt::PlainText);
    // Idle again: the check, OK and the download buttons can be used, cancel cannot.
    EXPECT_TRUE(Button(*box, "Spb_verchk").isEnabled());
    EXPECT_TRUE(Button(*box, "Spb_OK").isEnabled());
    EXPECT_TRUE(with.isEnabled());
    EXPECT_FALSE(cancel.isEnabled());
    // Resolves the local-copy marker: the served bytes after host substitution, the old copy, or
    // the value itself otherwise.
    const std::string expected = c.localCopy == "<served>" ? served
                                 : c.localCopy == "<old>"  ? c.oldCopy
                                                           : c.localCopy;
    EXPECT_EQ(LocalCopy(), expected);

    // The paths behind the buttons: each download asks the server for its own (none for an
    // empty line), and a failed one shows the download's box.
    if (!c.version.isEmpty()) {
        // Counts only the requests made by the two clicks, since the check itself already made
        // requests.
        const size_t before = web.Requests().size();
        with.click();
        without.click();
        std::vector<std::string> asked, expectedPaths;
        const auto requests = web.Requests();
        for (size_t i = before; i < requests.size(); ++i)
            asked.push_back(requests[i].path);
        for (const std::string& path : {c.withInstaller, c.withoutInstaller})
            if (!path.empty()) expectedPaths.push_back(path);
        EXPECT_EQ(asked, expectedPaths);
        // Neither path is served here, so both clicks end with the download failure text.
        EXPECT_EQ(host.dialogs.texts().count("ダウンロードに失敗・中止しました。"), 2);
    }
}

// Test names come from each case's name with every character that isn't a letter or digit turned
// into an underscore, the only characters test names may hold.
INSTANTIATE_TEST_SUITE_P(VersionFiles, AboutBoxCheckTest, ::testing::ValuesIn(kChecks),
                         [](const auto& info) {
                             std::string name;
                             for (char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

}  // namespace
}  // namespace hx::test
