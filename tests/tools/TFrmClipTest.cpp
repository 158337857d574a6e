/*
 * Tests the clipboard window: each copy to the application clipboard lands in the folder history,
 * the address history, the memo or none of them, and memo records also go to an optional history
 * file. ClipFixture turns collection on in the store before the window is made, gives the window a
 * clock fixed at kMoment so record headers are known in advance, and compares the history before
 * and after each copy to see where it landed. Later tests cover the file's encoding and line ends,
 * a file that refuses writes, what closing saves, adding folders as source rows and opening
 * addresses.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <filesystem>

#include "engine/listtext/ReportTexts.h"
#include "platform/Cp932.h"
#include "tests/support/TempDir.h"
#include "tests/tools/RecordingToolHost.h"
#include "tools/TFrmClip.h"
#include "ui_TFrmClip.h"

namespace hx::tools {
namespace {

using Landed = ClipHistory::Landed;
// Handed to the window as its clock, so every record's header line can be built by the test.
constexpr std::time_t kMoment = 1231110189;  // a fixed "now"

class ClipFixture : public ::testing::Test {
protected:
    // Collection must be on in the store before the window is made; the setting-off test below
    // shows that ticking the box later doesn't start it.
    void SetUp() override { (void)host.Store().WriteBool("Settings", "GetClip", true); }

    std::unique_ptr<TFrmClip> MakeWindow() {
        return std::make_unique<TFrmClip>(host, QApplication::clipboard(), [] { return kMoment; });
    }
    // The clipboard takes ownership of the mime data; a secret copy carries the password-manager
    // hint, which the window must not collect.
    static void Copy(const QString& text, bool secret = false) {
        auto* data = new QMimeData;
        data->setText(text);
        if (secret) data->setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
        QApplication::clipboard()->setMimeData(data);
    }
    // Which history a copy grew.
    static Landed Grown(const ClipHistory& before, const ClipHistory& after) {
        // Folders are checked before addresses and the memo, so a copy that grew more than one
        // list counts as the first.
        if (after.folders.size() > before.folders.size()) return Landed::Folder;
        if (after.addresses.size() > before.addresses.size()) return Landed::Address;
        if (after.memo.size() > before.memo.size()) return Landed::Other;
        return Landed::Nowhere;
    }
    QString Header() const {
        return ClipHeaderLine(QString::fromStdString(engine::LogTimeText(kMoment)));
    }

    test::TempDir dir;
    QString base = QString::fromStdString(dir.path());
    test::RecordingToolHost host;
};

TEST_F(ClipFixture, EachCopiedTextLandsWhereItBelongs) {
    test::MakeDirs(dir / "docs");
    test::WriteFile(dir / "file.txt", "x");
    auto clip = MakeWindow();
    const struct {
        QString text;
        bool secret;
        Landed landed;
        QString firstFolder;  // the folder history's top after the copy, when it grew
    } cases[] = {
        {base + "/docs", false, Landed::Folder, base + "/docs/"},
        {base + "/docs/", false, Landed::Nowhere, {}},
        {"/", false, Landed::Folder, "/"},
        {"/", false, Landed::Nowhere, {}},
        {"http://example.com/a", false, Landed::Address, {}},
        {"http://example.com/a", false, Landed::Nowhere, {}},
        {"HTTP://example.com/b", false, Landed::Other, {}},
        {"https://example.com/c", false, Landed::Other, {}},
        {base + "/file.txt", false, Landed::Other, {}},
        {base + "/missing", false, Landed::Other, {}},
        {".", false, Landed::Other, {}},  // relative: never a folder
        {"two\nlines", false, Landed::Other, {}},
        {"two\nlines", false, Landed::Other, {}},  // a line never equals the whole text
        {"two", false, Landed::Nowhere, {}},       // but one of its lines is known
        {"hunter2", true, Landed::Nowhere, {}},
        {QString::fromUtf8("caf\xc3\xa9\xef\xbf\xbd/"), false, Landed::Other, {}},
    };
    // Eight cases land in the memo (upper-case HTTP, https, the file, the missing path, the dot,
    // both two-line copies and the last text), hence the eight headers below; folders are kept
    // newest first with a trailing slash, and copying one again with or without the slash adds
    // nothing.
    for (const auto& c : cases) {
        const ClipHistory before = clip->History();
        Copy(c.text, c.secret);
        EXPECT_EQ(Grown(before, clip->History()), c.landed) << c.text.toStdString();
        if (!c.firstFolder.isEmpty()) {
            EXPECT_EQ(clip->History().folders.front(), c.firstFolder);
        }
    }
    EXPECT_EQ(clip->History().folders, (QStringList{"/", base + "/docs/"}));
    ASSERT_EQ(clip->History().addresses.size(), 1u);
    EXPECT_EQ(clip->History().addresses[0].time,
              QString::fromStdString(engine::LogTimeText(kMoment)));
    EXPECT_FALSE(clip->ui().MemoClip->toPlainText().contains("hunter2"));
    EXPECT_EQ(clip->ui().MemoClip->toPlainText().count(Header()), 8);
    EXPECT_EQ(clip->ui().lstclip->count(), 2);
    EXPECT_EQ(clip->ui().LvItme->topLevelItemCount(), 1);

    // Content without text is ignored.
    const ClipHistory before = clip->History();
    // Data with only an image format and no text leaves every list unchanged.
    auto* image = new QMimeData;
    image->setData("image/png", "\x89PNG");
    QApplication::clipboard()->setMimeData(image);
    EXPECT_EQ(Grown(before, clip->History()), Landed::Nowhere);
}

TEST_F(ClipFixture, TheHistoryFileGetsTheHeaderAndTheTextInCp932WithCrLf) {
    // The file is already open for appending, as the host hands it to the window.
    host.clipFile = std::make_unique<QFile>(base + "/HX2000Clp.txt");
    ASSERT_TRUE(host.clipFile->open(QIODevice::WriteOnly | QIODevice::Append));
    auto clip = MakeWindow();
    Copy("abc");
    Copy(QString::fromUtf8("x\xf0\x9f\x98\x80\r\n全角"));
    Copy(base);  // a folder: not written
    host.clipFile->close();
    // The header and the text go through the lossy conversion, so the emoji becomes "?"; every
    // line ends in CRLF, and the folder copy writes nothing.
    const std::string header = platform::Utf8ToCp932Lossy(Header().toStdString());
    EXPECT_EQ(
        test::ReadFile(dir / "HX2000Clp.txt"),
        header + "\r\nabc\r\n" + header + "\r\nx?\r\n" + *platform::Utf8ToCp932("全角") + "\r\n");
    EXPECT_TRUE(host.dialogs.boxes.empty());
}

TEST_F(ClipFixture, TheMemoKeepsTheBlankLinesOfEarlierRecordsAsTheFileDoes) {
    host.clipFile = std::make_unique<QFile>(base + "/HX2000Clp.txt");
    ASSERT_TRUE(host.clipFile->open(QIODevice::WriteOnly | QIODevice::Append));
    auto clip = MakeWindow();
    Copy("first\r\n\r\nthird");
    Copy("last\n");
    Copy("abc");
    host.clipFile->close();
    const QString h = Header();
    // The memo puts the newest record first with plain newlines; the trailing newline of "last\n"
    // shows as a blank line here and in the file alike.
    EXPECT_EQ(clip->ui().MemoClip->toPlainText(),
              h + "\nabc\n" + h + "\nlast\n\n" + h + "\nfirst\n\nthird");
    // The file holds the same lines, oldest record first.
    const std::string header = platform::Utf8ToCp932Lossy(h.toStdString());
    EXPECT_EQ(test::ReadFile(dir / "HX2000Clp.txt"), header + "\r\nfirst\r\n\r\nthird\r\n" +
                                                         header + "\r\nlast\r\n\r\n" + header +
                                                         "\r\nabc\r\n");
}

TEST_F(ClipFixture, AFileThatRefusesTheRecordGivesTheErrorAfterTheMemoTookTheText) {
    test::WriteFile(dir / "log.txt", "");
    host.clipFile = std::make_unique<QFile>(base + "/log.txt");
    // Opened read-only, so appending the record fails; the memo still gets the text, and exactly
    // one box shows the write error built from the file's error string.
    ASSERT_TRUE(host.clipFile->open(QIODevice::ReadOnly));
    auto clip = MakeWindow();
    Copy("abc");
    EXPECT_TRUE(clip->ui().MemoClip->toPlainText().contains("abc"));
    ASSERT_EQ(host.dialogs.boxes.size(), 1u);
    EXPECT_EQ(host.dialogs.boxes[0].text, ClipWriteErrorText(host.clipFile->errorString()));
    EXPECT_FALSE(host.clipFile->errorString().isEmpty());
}

TEST_F(ClipFixture, WithTheSettingOffAtStartNothingIsCollectedEvenAfterTickingTheBox) {
    (void)host.Store().WriteBool("Settings", "GetClip", false);
    auto clip = MakeWindow();
    clip->ui().ChkClip->setChecked(true);
    Copy("abc");
    Copy(base);
    EXPECT_TRUE(clip->History().memo.isEmpty());
    EXPECT_TRUE(clip->History().folders.isEmpty());
    // Closing the showing keeps the choice for the next start, with the position.
    clip->move(30, 40);
    clip->reject();
    // Closing stores the ticked box as the setting for next time, HX2000Clp under GetEdtCliplog,
    // and the window's top and left.
    EXPECT_TRUE(host.Store().ReadBool("Settings", "GetClip", false));
    EXPECT_EQ(host.Store().ReadText("Settings", "GetEdtCliplog", ""), "HX2000Clp");
    EXPECT_EQ(*host.Store().OpenKey("Window").ReadInteger("ClipTop"), clip->y());
    EXPECT_EQ(*host.Store().OpenKey("Window").ReadInteger("ClipLeft"), clip->x());
}

TEST_F(ClipFixture, AFolderAddedTwiceGivesTwoRowsWithFreshSettingsEvenWhenItIsGone) {
    test::MakeDirs(dir / "docs");
    auto clip = MakeWindow();
    Copy(base + "/docs");
    clip->ui().lstclip->setCurrentRow(0);
    // N1 adds the selected folder as a source row; the second trigger runs after the folder was
    // removed and still adds a row with default fields, so the host sees two identical rows and
    // two each of the modified and run-action calls.
    clip->ui().N1->trigger();
    std::filesystem::remove(dir / "docs");
    clip->ui().N1->trigger();
    common::SourceItemRow expected;
    expected.path = dir.path() + "/docs/";
    EXPECT_EQ(host.sources, (std::vector<common::SourceItemRow>{expected, expected}));
    EXPECT_EQ(host.listsModified, 2);
    EXPECT_EQ(host.runActionUpdates, 2);
    EXPECT_EQ(clip->History().folders.size(), 1u);  // the entry stays
}

TEST(ClipAddress, OnlyAWellFormedHttpAddressIsOpened) {
    const struct {
        const char* text;
        bool opened;
    } cases[] = {
        {"http://example.com/a?b=c", true},
        {"http://example.com/a b", false},
        {"http://example.com/\nrm -rf", false},
        {"http://example.com/\x07", false},
        {"http://example.com/\xe2\x80\xae", false},  // a direction override
        {"http://", false},
        {"http://exa mple.com/", false},
    };
    // Each case gets a fresh host and window so the one address in the list is the one just
    // copied; N5 opens it only when it is a well-formed http address, and then exactly as copied,
    // while spaces, control characters, a newline, a direction override and an empty or spaced
    // host keep it closed.
    for (const auto& c : cases) {
        test::RecordingToolHost host;
        (void)host.Store().WriteBool("Settings", "GetClip", true);
        // This window uses its own clock, since no header is checked here.
        TFrmClip clip(host, QApplication::clipboard());
        auto* data = new QMimeData;
        data->setText(QString::fromUtf8(c.text));
        QApplication::clipboard()->setMimeData(data);
        ASSERT_EQ(clip.ui().LvItme->topLevelItemCount(), 1) << c.text;
        clip.ui().LvItme->setCurrentItem(clip.ui().LvItme->topLevelItem(0));
        clip.ui().N5->trigger();
        EXPECT_EQ(host.opened.size(), c.opened ? 1u : 0u) << c.text;
        if (c.opened) {
            EXPECT_EQ(host.opened[0].toString(), QString::fromUtf8(c.text));
        }
    }
}

}  // namespace
}  // namespace hx::tools
