// Source rows whose path is gone when a run starts, with the check of missing sources on.
#include <gtest/gtest.h>

#include "tests/mainwin/run/BackupRunFixture.h"

namespace hx::mainwin::run {
namespace {

TEST_F(BackupRunTest, UnderSyncAMissingSourceStaysInThePatternAndIsSkippedWithAnError) {
    Setting("logflg", "1");
    common::Pattern pattern = MakePattern();
    pattern.options.sync = true;
    pattern.options.askBeforeDelete = false;
    for (const char* gone : {"unmounted/", "gone.txt"}) {
        common::SourceItemRow row;
        row.path = dir / gone;
        pattern.sources.push_back(row);
    }
    pattern.sources.back().checked = false;
    test::MakeDirs(dir / "dst");
    test::WriteFile(dir / "dst/photo.jpg", "a copy of unmounted/");

    Run(pattern);

    EXPECT_EQ(test::ListTreeText(dir / "dst"), "a.txt\nphoto.jpg\nsub/\nsub/b.txt\n");
    const std::string skipped =
        "バックアップ元が見つからないため、スキップしました（同期削除が有効なため、パターンに"
        "残しました）  " +
        (dir / "unmounted/");
    EXPECT_EQ(Pane().count(QString::fromStdString(skipped)), 1);
    // Unchecked, the other row is passed over without a word, as ever.
    EXPECT_FALSE(Pane().contains(QStringLiteral("gone.txt")));
    EXPECT_NE(Log("HX20Err.log").find(Sjis(skipped + "\r\n")), std::string::npos);
    const std::string end = "【日次】 ---- 処理終了 ---- 2024年3月5日 14時7分9秒　エラー数 2";
    EXPECT_TRUE(Pane().endsWith(QString::fromStdString(end))) << Pane().toStdString();
    EXPECT_EQ(ReadPattern(patternPath).sources, pattern.sources);
    EXPECT_EQ(run->ExitStatus(), 1);
}

}  // namespace
}  // namespace hx::mainwin::run
