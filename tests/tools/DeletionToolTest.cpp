/*
 * Tests the deletion tool, which opens a backup pattern, lists the destination files that no
 * source file maps to any more, and removes the checked ones, either into the trash or directly.
 * The fixture writes patterns with one destination through SavePatternFile and answers the file
 * dialog through the recording host. It reads results back from the list widget, the labels and
 * the recorded message boxes. Settings for the trash, asking and logging are written to the host's
 * store between opening and deleting.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QTreeWidget>
#include <cstdlib>

#include "common/pattern/PatternFileWriter.h"
#include "common/pattern/PatternTextIo.h"
#include "common/pattern/SecretSealer.h"
#include "engine/listtext/ReportTexts.h"
#include "platform/Cp932.h"
#include "platform/Paths.h"
#include "tests/support/TempDir.h"
#include "tests/tools/PutFile.h"
#include "tests/tools/RecordingToolHost.h"
#include "tools/TFrmDel.h"
#include "tools/deltool/DeletionPattern.h"
#include "ui_TFrmDel.h"

namespace hx::tools {
namespace {

using test::Put;

using uishared::BoxButton;

struct DeletionToolTest : ::testing::Test {
    test::TempDir dir;
    std::string root = dir.path() + "/";
    std::string source = root + "src/";
    std::string dest = root + "dst";
    // Members initialize in declaration order: dir comes before the paths built from it, and host
    // before tool, which is built over it.
    test::RecordingToolHost host{QString::fromStdString(root + "data/")};
    TFrmDel tool{host};

    void SetUp() override { test::MakeDirs(root + "data"); }

    // The backup's copy of a source path.
    std::string Mapped(const std::string& path) const {
        return dest + "/" + platform::StripRoot(path);
    }
    // The saved pattern has the given sources, the one destination dest holds at the time of the
    // call, and keepTree as asked. A failed save is only an expectation, so the file name is still
    // returned.
    std::string WritePattern(const std::vector<std::string>& sources, bool keepTree,
                             const char* name = "Docs.hxp") {
        common::Pattern pattern;
        for (const std::string& path : sources)
            pattern.sources.emplace_back().path = path;
        pattern.destinations.emplace_back().path = dest;
        pattern.options.keepTree = keepTree;
        const std::string file = root + name;
        common::SecretBoxSealer sealer(host.Store().secrets());
        EXPECT_TRUE(common::SavePatternFile(file, pattern, sealer).ok());
        return file;
    }
    // The file name is queued as the dialog's answer before the open action fires, because the
    // tool asks for it during the trigger.
    void Open(const std::string& patternFile) {
        host.dialogs.openFileAnswers.push_back({QString::fromStdString(patternFile)});
        tool.ui().TBPatOpen->trigger();
    }
    QTreeWidget& List() { return *tool.ui().LvDel; }
    QStringList Rows() {
        QStringList rows;
        for (int i = 0; i < List().topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = List().topLevelItem(i);
            // Strips dest and the slash after it from column 0, so a row reads like "<source path
            // without root>gone.txt 1,234 checked". Unchecked rows lack the suffix.
            rows << item->text(0).mid(int(dest.size()) + 1) + QLatin1Char(' ') + item->text(1) +
                        (item->checkState(0) == Qt::Checked ? " checked" : "");
        }
        return rows;
    }
    // Tests call this after Open and before deleting, so these settings are in the store when the
    // delete action runs.
    void SetOptions(bool recycle, bool ask, bool log) {
        auto& store = host.Store();
        ASSERT_TRUE(store.WriteBool("Settings", "BlRecycle", recycle).ok());
        ASSERT_TRUE(store.WriteBool("Settings", "BlRecycleDlg", ask).ok());
        ASSERT_TRUE(store.WriteBool("Settings", "BlRecycleLog", log).ok());
    }
    bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
};

TEST_F(DeletionToolTest, ListsTheDestinationFilesWhoseSourceIsGone) {
    Put(source + "keep.txt", "k");
    Put(source + "a.txt", "a");
    Put(source + "sub/x.txt", "x");
    Put(Mapped(source + "keep.txt"), "k");
    // The backup holds only an upper-case copy of a.txt, and it is not listed, so a name that
    // matches in a different case counts as having its source.
    Put(Mapped(source + "A.TXT"), "a");  // the name case option's copy of a.txt
    Put(Mapped(source + "sub/x.txt"), "x");
    Put(Mapped(source + "gone.txt"), std::string(1234, 'g'));
    // Listed but left unchecked, and still counted among the three.
    Put(Mapped(source + "keep.txt.$[1]"), "k");
    Put(Mapped(source + "sub/old/y.txt"), "y");
    Put(root + "outside/z.txt", "z");  // reached only through a symlink
    // The link is neither listed nor followed: outside/z.txt never shows up.
    ASSERT_EQ(symlink((root + "outside").c_str(), Mapped(source + "link").c_str()), 0);

    Open(WritePattern({source}, true));

    const QString base = QString::fromStdString(platform::StripRoot(source));
    EXPECT_EQ(Rows(), (QStringList{base + "gone.txt 1,234 checked", base + "keep.txt.$[1] 1",
                                   base + "sub/old/y.txt 1 checked"}));
    EXPECT_EQ(tool.windowTitle(), "Hozonix2000 - 不要ファイル削除ツール(Docs)");
    EXPECT_EQ(tool.ui().Label2->text(), "検索終了");
    EXPECT_EQ(tool.ui().Label3->text(), "不要と思われるファイルの数 3 個");
    EXPECT_FALSE(tool.ui().ProBar1->isVisibleTo(&tool));
    EXPECT_TRUE(host.dialogs.boxes.empty());
    EXPECT_EQ(host.dialogs.fileRequests.at(0).filter, "パターンファイル (*.hxp)");
}

TEST_F(DeletionToolTest, ItsColumnsShowWholePathsSizesAndTimes) {
    const std::string deep = "a folder with a long name/another folder inside it/";
    Put(Mapped(source + deep + "a file whose name alone is wider than the window.txt"),
        std::string(123456, 'x'));
    Put(Mapped(source + "b.txt"), "b");
    // The source folder exists but is empty, so both backup files have lost their source and make
    // up the two rows.
    test::MakeDirs(source);
    Open(WritePattern({source}, true));
    ASSERT_EQ(List().topLevelItemCount(), 2);
    const QFontMetrics metrics(List().font());
    // Each of the three columns must be wider than the text of both rows, so no path, size or time
    // is cut off.
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < 2; ++row) {
            const QString text = List().topLevelItem(row)->text(c);
            EXPECT_GT(List().columnWidth(c), metrics.horizontalAdvance(text)) << text.toStdString();
        }
    }
}

TEST_F(DeletionToolTest, PatternsItCannotMapAreRefusedWithAClearMessage) {
    test::MakeDirs(dest);
    Put(Mapped(source + "gone.txt"), "g");
    Put(root + "old.hxp", "\r\n**CopyBefore**\r\nTrue\r\n/src/\r\n**CopyAfter**\r\n/d\r\n");
    Put(root + "nodest.hxp",
        "\r\n**CopyBefore** Ver.2\r\n**CopyAfter** Ver.2\r\n"
        "**CopyOption**\r\n");
    Put(root + "cut.hxp", "\r\n**CopyBefore** Ver.2\r\nTrue\r\n/src/\r\nFalse\r\n");
    // Cut inside a line: the cut text is no destination, nor a switch of the kept tree.
    const std::string flat = test::ReadFile(WritePattern({source}, false, "flat.hxp"));
    // 21 is the length of the header "**CopyAfter** Ver.2" with its CR LF. destAt is therefore the
    // start of the destination line, and the cut keeps only its first three bytes.
    const std::size_t destAt = flat.find("**CopyAfter** Ver.2\r\n") + 21;
    Put(root + "cutdest.hxp", flat.substr(0, destAt + 3));
    // 16 is the length of "**CopyOption**" with its CR LF. Thirteen more line ends bring treeAt to
    // the fourteenth option line, and the cut keeps "Fal".
    std::size_t treeAt = flat.find("**CopyOption**\r\n") + 16;
    for (int line = 1; line < 14; ++line)
        treeAt = flat.find("\r\n", treeAt) + 2;
    ASSERT_EQ(flat.substr(treeAt, 7), "False\r\n");  // the fourteenth option line
    Put(root + "cuttree.hxp", flat.substr(0, treeAt + 3));
    const std::string bom = WritePattern({source + "é/"}, true, "bom.hxp");  // UTF-8 with a mark
    struct Case {
        std::string file;
        const char* says;  // part of the one box
    } cases[] = {
        {WritePattern({source}, false, "flat.hxp"), kTreeNotKeptText},
        {root + "old.hxp", "古い形式"},
        {root + "nodest.hxp", "バックアップ先が指定されていない"},
        {root + "cut.hxp", "途中で終わって"},
        {root + "cutdest.hxp", "バックアップ先が指定されていない"},
        {root + "cuttree.hxp", "途中で終わって"},
        {root + "missing.hxp", "missing.hxp"},
    };
    for (const Case& c : cases) {
        host.dialogs.boxes.clear();
        Open(c.file);
        ASSERT_EQ(host.dialogs.boxes.size(), 1u) << c.file;
        EXPECT_TRUE(host.dialogs.boxes[0].text.contains(QString::fromUtf8(c.says)))
            << host.dialogs.boxes[0].text.toStdString();
        // Every refusal leaves the list empty.
        EXPECT_EQ(List().topLevelItemCount(), 0) << c.file;
    }
    EXPECT_EQ(host.beeps, 1);  // the plain notice of a pattern without the kept tree

    host.dialogs.boxes.clear();
    Open(bom);  // read as any other; its missing source is named
    ASSERT_EQ(host.dialogs.boxes.size(), 1u);
    // The source with é does not exist, so the box names it, which shows the pattern was read as
    // far as its sources.
    EXPECT_TRUE(host.dialogs.boxes[0].text.contains(QString::fromStdString(source + "é/")));
}

TEST_F(DeletionToolTest, DangerousDestinationsAreRefused) {
    test::MakeDirs(source);
    // Root, the home folder, a folder holding the source, a relative path and a missing folder are
    // each refused with one box. HOME is the fresh one that the test main sets for each test.
    struct Case {
        std::string destination;
        const char* says;
    } cases[] = {
        {"/", "ルートフォルダ"},
        {std::getenv("HOME"), "ホームフォルダ"},
        {root, "バックアップ元があるため"},
        {"relative/dst", "絶対パスではない"},
        {root + "vanished", "見つかりません"},
    };
    for (const Case& c : cases) {
        // dest is set before WritePattern, which copies it into the pattern.
        dest = c.destination;
        host.dialogs.boxes.clear();
        Open(WritePattern({source}, true));
        ASSERT_EQ(host.dialogs.boxes.size(), 1u) << c.destination;
        EXPECT_TRUE(host.dialogs.boxes[0].text.contains(QString::fromUtf8(c.says)))
            << host.dialogs.boxes[0].text.toStdString();
        EXPECT_EQ(List().topLevelItemCount(), 0);
    }
}

TEST_F(DeletionToolTest, AnOfflineSourceListsNothingBelowItsFolder) {
    const std::string offline = root + "usb/";
    Put(source + "a.txt", "a");
    Put(Mapped(offline + "photo.jpg"), "p");
    Put(Mapped(source + "gone.txt"), "g");

    Open(WritePattern({source, offline}, true));

    // The offline usb/ folder adds nothing to the list: only gone.txt under the present source is
    // listed, and one box names the missing folder.
    EXPECT_EQ(List().topLevelItemCount(), 1);
    ASSERT_EQ(host.dialogs.boxes.size(), 1u);
    EXPECT_TRUE(host.dialogs.boxes[0].text.contains(QString::fromStdString(offline)));
}

TEST_F(DeletionToolTest, MovesIntoTheTrashOnlyWhatTheUserLetsGo) {
    Put(Mapped(source + "a.txt"), "a");
    Put(Mapped(source + "b.txt"), "b");
    test::MakeDirs(source);
    Open(WritePattern({source}, true));
    ASSERT_EQ(List().topLevelItemCount(), 2);
    SetOptions(true, true, false);

    // The first answer confirms the deletion and the second declines the trash question, so
    // nothing moves.
    host.dialogs.answers = {BoxButton::Yes, BoxButton::No};  // the trash question declined
    tool.ui().TBDelFile->trigger();
    EXPECT_EQ(host.dialogs.texts(), (QStringList{"不要ファイルを削除しますか？",
                                                 "これらの 2 個の項目をごみ箱に移動しますか？"}));
    EXPECT_TRUE(Exists(Mapped(source + "a.txt")));
    EXPECT_EQ(List().topLevelItemCount(), 2);
    EXPECT_EQ(tool.ui().Label3->text(), "削除したファイル数 0 個");

    // Unchecking the second row keeps b.txt; only the checked a.txt goes.
    List().topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    host.dialogs.answers = {BoxButton::Yes, BoxButton::Yes};
    tool.ui().TBDelFile->trigger();
    // The trash follows the freedesktop layout below the fresh XDG_DATA_HOME: the file goes under
    // files/ and a .trashinfo record under info/.
    const std::string trash = std::string(std::getenv("XDG_DATA_HOME")) + "/Trash/";
    EXPECT_FALSE(Exists(Mapped(source + "a.txt")));
    EXPECT_EQ(test::ReadFile(trash + "files/a.txt"), "a");
    EXPECT_TRUE(Exists(trash + "info/a.txt.trashinfo"));
    EXPECT_TRUE(Exists(Mapped(source + "b.txt")));
    EXPECT_EQ(List().topLevelItemCount(), 1);
    EXPECT_EQ(tool.ui().Label2->text(), "削除完了");
    EXPECT_EQ(tool.ui().Label3->text(), "削除したファイル数 1 個");
}

TEST_F(DeletionToolTest, AFailingTrashNeverFallsBackToDeleting) {
    Put(Mapped(source + "a.txt"), "a");
    test::MakeDirs(source);
    // A plain file where the Trash folder belongs makes moving to the trash fail.
    Put(std::string(std::getenv("XDG_DATA_HOME")) + "/Trash", "a file, not a folder");
    Open(WritePattern({source}, true));
    SetOptions(true, false, false);

    // Only one answer is queued because asking is off; the file must stay rather than be deleted
    // directly.
    host.dialogs.answers = {BoxButton::Yes};
    tool.ui().TBDelFile->trigger();

    EXPECT_EQ(test::ReadFile(Mapped(source + "a.txt")), "a");
    EXPECT_EQ(List().topLevelItemCount(), 1);
    EXPECT_EQ(tool.ui().Label3->text(), "削除したファイル数 0 個");
    ASSERT_EQ(host.dialogs.boxes.size(), 2u);
    EXPECT_TRUE(
        host.dialogs.boxes[1].text.contains("ごみ箱に移動できなかったファイルがあります。"));
    EXPECT_TRUE(
        host.dialogs.boxes[1].text.contains(QString::fromStdString(Mapped(source + "a.txt"))));
}

TEST_F(DeletionToolTest, DeletesDirectlyIntoTheLogAndKeepsAReadOnlyFile) {
    const std::string jp = Mapped(source + "削除.txt"), accent = Mapped(source + "é.txt");
    const std::string locked = Mapped(source + "locked.txt");
    Put(jp, "1");
    Put(accent, "2");
    Put(locked, "3");
    // 0444 makes the file read-only; the tool keeps it and names it in the second box.
    ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
    test::MakeDirs(source);
    Open(WritePattern({source}, true));
    ASSERT_EQ(List().topLevelItemCount(), 3);
    SetOptions(false, true, true);
    const std::time_t now = 1700000000;
    // A fixed clock makes the log's first line predictable.
    tool.SetClock([now] { return now; });

    host.dialogs.answers = {BoxButton::Yes};
    tool.ui().TBDelFile->trigger();

    EXPECT_FALSE(Exists(jp));
    EXPECT_FALSE(Exists(accent));
    EXPECT_EQ(test::ReadFile(locked), "3");
    EXPECT_EQ(List().topLevelItemCount(), 1);
    EXPECT_EQ(tool.ui().Label3->text(), "削除したファイル数 2 個");
    ASSERT_EQ(host.dialogs.boxes.size(), 2u);
    EXPECT_TRUE(host.dialogs.boxes[1].text.contains(QString::fromStdString(locked)));
    // The log is CP932 with CR LF line ends. é has no CP932 form and is written as "?", and the é
    // file comes before the Japanese one.
    const std::string expected = engine::LogTimeText(now) + " に不要ファイルを削除しました\r\n" +
                                 Mapped(source + "?.txt") + "\r\n" + jp + "\r\n";
    EXPECT_EQ(test::ReadFile(root + "data/DelFile.log"), *platform::Utf8ToCp932(expected));
}

TEST_F(DeletionToolTest, NamesThatAreNoTextAreDeletedByTheirBytes) {
    const std::string odd = Mapped(source + "line\nbreak.txt"), raw = Mapped(source + "\xfe.txt");
    Put(odd, "1");
    Put(raw, "2");
    test::MakeDirs(source);
    Open(WritePattern({source}, true));
    const QString base = QString::fromStdString(platform::StripRoot(source));
    QStringList rows = Rows();
    // Sorted because the list order is not what is tested. The \xfe row comes first since a
    // backslash (0x5C) is below "l" (0x6C).
    rows.sort();
    // Bytes that are not text show as \x escapes, the newline as \x0a, yet the delete below still
    // removes both files by their real names.
    EXPECT_EQ(rows,
              (QStringList{base + "\\xfe.txt 1 checked", base + "line\\x0abreak.txt 1 checked"}));
    SetOptions(false, false, false);
    host.dialogs.answers = {BoxButton::Yes};
    tool.ui().TBDelFile->trigger();
    EXPECT_FALSE(Exists(odd));
    EXPECT_FALSE(Exists(raw));
    EXPECT_EQ(tool.ui().Label3->text(), "削除したファイル数 2 個");
}

TEST_F(DeletionToolTest, ClosingDuringTheSearchCancelsItAndListsNothing) {
    Put(Mapped(source + "gone.txt"), "g");
    test::MakeDirs(source);
    tool.show();
    bool closed = false;
    // onPump runs while the tool pumps events during the search; closed makes it act only once.
    host.onPump = [&] {
        if (!tool.Busy() || closed) return;
        closed = true;
        // Closing mid-search must set the host's cancel flag and keep the open button disabled.
        tool.close();
        EXPECT_TRUE(host.cancel);
        EXPECT_FALSE(tool.ui().TBPatOpen->isEnabled());
    };
    Open(WritePattern({source}, true));
    EXPECT_TRUE(closed);
    EXPECT_EQ(List().topLevelItemCount(), 0);
    EXPECT_FALSE(tool.isVisible());
}

}  // namespace
}  // namespace hx::tools
