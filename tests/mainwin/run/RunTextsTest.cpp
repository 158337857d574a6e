/*
 * Tests the texts a run builds and the run's two log files. Pure functions format times, the
 * status line, header and end lines, grouped numbers and extension lists. The log tests open
 * RunLogs in a temporary folder through a fixture whose callbacks record what would reach the
 * user: pane lines, yes/no questions, failures to open and failures to write. Each line goes
 * straight to disk, so the tests read the files back while the logs are still open. A resource
 * limit on file size makes writes fail partway.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "common/settings/SettingsStore.h"
#include "engine/base/ResultLines.h"
#include "mainwin/run/ItemArguments.h"
#include "mainwin/run/RunLogs.h"
#include "mainwin/run/RunReport.h"
#include "platform/ErrorText.h"
#include "tests/support/TempDir.h"

namespace hx::mainwin::run {
namespace {

// Builds a std::tm with the offsets the struct expects, years from 1900 and months from 0; tm_wday
// is taken as given, not computed from the date.
std::tm Time(int y, int mo, int d, int h, int mi, int s, int wday) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_wday = wday;
    return t;
}

TEST(RunTexts, TimeStatusAndReportLines) {
    const std::tm t = Time(2009, 1, 5, 8, 3, 9, 1);
    EXPECT_EQ(LogTimeText(t), "2009年1月5日 8時3分9秒");
    // The weekday name comes from tm_wday, so the 1 passed above gives 月曜日; no field is
    // zero-padded, so 8:03:09 reads 8時3分9秒.
    EXPECT_EQ(StatusLineText(t, 2),
              "最新バックアップ日 2009年1月5日 8時3分9秒 月曜日 エラー数 : 2 個");
    EXPECT_EQ(HeaderLine("日次", "T"), "【日次】 ---- 処理開始 ---- T");
    EXPECT_EQ(EndLine("日次", "T", 3, false), "【日次】 ---- 処理終了 ---- T\u3000エラー数 3");
    // A cancelled run adds the cancel sentence after the error count.
    EXPECT_EQ(EndLine("日次", "T", 0, true),
              "【日次】 ---- 処理終了 ---- T\u3000エラー数 0 更新をキャンセルしました。");
    EXPECT_EQ(UpdatedFilesLine(12345), "更新ファイル数 12345 個");
    // Only the file's stem is kept: the folder and the .hxp extension are dropped.
    EXPECT_EQ(PatternNameOf("/home/u/日次.hxp"), "日次");
}

TEST(RunTexts, GroupedNumbers) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-4096, "-4,096"}};
    for (auto [value, text] : cases)
        EXPECT_EQ(GroupedNumber(value), text);
}

TEST(RunTexts, ExtensionListKeepsPiecesAsTyped) {
    using List = std::vector<std::string>;
    // Empty input gives no pieces at all, not a single bare dot.
    EXPECT_EQ(ExtensionList(""), List{});
    EXPECT_EQ(ExtensionList("txt,doc"), (List{".txt", ".doc"}));
    // Each comma-separated piece gets a leading dot exactly as typed: an empty piece becomes ".",
    // a space after the comma stays inside the piece, and letter case is kept.
    EXPECT_EQ(ExtensionList("txt,"), (List{".txt", "."}));
    EXPECT_EQ(ExtensionList("txt, doc"), (List{".txt", ". doc"}));
    EXPECT_EQ(ExtensionList("a,,B"), (List{".a", ".", ".B"}));
}

struct LogFixture : ::testing::Test {
    test::TempDir dir;
    LogSettings settings;
    std::vector<std::string> pane, questions, failures, writeFailures;
    bool answer = true;
    // The four callbacks record, in order: lines for the result pane, questions (answered with
    // `answer`), failures to open a log and failures to write one.
    LogOpeningUi ui{[this](const std::string& l) { pane.push_back(l); },
                    [this](const std::string& q) {
                        questions.push_back(q);
                        return answer;
                    },
                    [this](const std::string& f) { failures.push_back(f); },
                    [this](const std::string& f) { writeFailures.push_back(f); }};

    void SetUp() override {
        settings.logflg = true;
        // The log folder sits two levels below the temporary one, and its path ends in a slash.
        settings.logdir = dir / "logs/deep/";
    }
};

TEST_F(LogFixture, OffWritesNothing) {
    settings.logflg = false;
    RunLogs logs;
    EXPECT_EQ(logs.Open(settings, ui), 0);
    EXPECT_FALSE(logs.enabled());
    // Not even the log folder is created.
    EXPECT_EQ(test::ListTreeText(dir.path()), "");
}

TEST_F(LogFixture, LinesAreCp932WithCrLfAppendedToEarlierRuns) {
    test::MakeDirs(dir / "logs/deep");
    // A line from an earlier run, to show that opening appends to the file rather than truncating
    // it.
    test::WriteFile(dir / "logs/deep/HX2000.log", "old\r\n");
    RunLogs logs;
    ASSERT_EQ(logs.Open(settings, ui), 0);
    // A character that CP932 cannot hold is written as '?', which is why the expected bytes below
    // end in " ?".
    logs.WriteMain("更新ファイル数 1 個 😀");
    logs.WriteError("エラー");
    // Written through at once: readable before the close.
    EXPECT_EQ(test::ReadFile(dir / "logs/deep/HX2000.log"),
              "old\r\n\x8d\x58\x90\x56\x83\x74\x83\x40\x83\x43\x83\x8b\x90\x94 1 \x8c\xc2 ?\r\n");
    // Error lines go to a file of their own, with the same encoding and line end.
    EXPECT_EQ(test::ReadFile(dir / "logs/deep/HX20Err.log"), "\x83\x47\x83\x89\x81\x5b\r\n");
}

// Files of this process may grow to `bytes` and no further, as on a disk that fills up: a
// write that crosses the limit stores part of its data.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of ending the
        // process.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered, so the destructor can raise it back to the saved value.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The destructor also runs when an assertion leaves the scope early, so later tests are
        // never limited.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(LogFixture, ALineIsWrittenWholeOrNotAtAllAndTheFirstLossIsReportedOnce) {
    test::MakeDirs(dir / "logs/deep");
    test::WriteFile(dir / "logs/deep/HX2000.log", "old\r\n");
    RunLogs logs;
    ASSERT_EQ(logs.Open(settings, ui), 0);
    {
        FileSizeLimit full(16);
        logs.WriteMain("fits");          // 6 bytes: 11 in all
        logs.WriteMain("does not fit");  // would end at 25
        logs.WriteMain("nor does this");
        logs.WriteMain("ok");  // 4 bytes: 15 in all
    }
    // The two lines that crossed the limit left no trace: no partial bytes stand between fits and
    // ok.
    EXPECT_EQ(test::ReadFile(dir / "logs/deep/HX2000.log"), "old\r\nfits\r\nok\r\n");
    const std::string path = dir / "logs/deep/HX2000.log";
    // Two lines were lost but only one failure is reported, naming the main log and the EFBIG
    // text.
    EXPECT_EQ(writeFailures, std::vector<std::string>{"Error:27 ログ書き込み  " + path + " --- " +
                                                      platform::ErrorText(EFBIG)});

    // A log that takes no more loses every line, and a new opening reports that again.
    ASSERT_EQ(logs.Open(settings, ui), 0);
    {
        // A limit of 0 lets no byte be added to either file.
        FileSizeLimit full(0);
        logs.WriteError("lost");
        logs.WriteError("lost too");
    }
    ASSERT_EQ(writeFailures.size(), 2u);
    EXPECT_EQ(writeFailures[1], "Error:27 ログ書き込み  " + (dir / "logs/deep/HX20Err.log") +
                                    " --- " + platform::ErrorText(EFBIG));
    // The error log was created at the opening and stays empty.
    EXPECT_EQ(test::ReadFile(dir / "logs/deep/HX20Err.log"), "");
}

// What holds a log's name and is no regular file is neither written through nor waited on
// (a FIFO would hold the opening for good): the run goes on, and the log counts as one that
// cannot be written.
TEST_F(LogFixture, ALogNameHeldByNoFileMakesALogThatCannotBeWritten) {
    const std::string main = dir / "logs/deep/HX2000.log";
    struct Case {
        const char* what;
        std::function<void()> put;
        int error;
    };
    // Each case puts something other than a regular file under the main log's name: a FIFO and a
    // link to a character device give EINVAL, a folder gives EISDIR.
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(main.c_str(), 0600), 0); }, EINVAL},
        {"link to /dev/zero", [&] { ASSERT_EQ(::symlink("/dev/zero", main.c_str()), 0); }, EINVAL},
        {"folder", [&] { test::MakeDirs(main); }, EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh tree, because mkfifo and symlink fail on a name that already
        // exists.
        std::filesystem::remove_all(dir / "logs");
        test::MakeDirs(dir / "logs/deep");
        writeFailures.clear();
        c.put();
        RunLogs logs;
        ASSERT_EQ(logs.Open(settings, ui), 0);
        logs.WriteMain("header");
        logs.WriteError("header");
        logs.WriteMain("more");
        // Two main lines fail but only one failure is reported, while the error log beside it is
        // written normally.
        EXPECT_EQ(writeFailures, std::vector<std::string>{
                                     engine::ErrorLineText(c.error, "ログ書き込み  " + main)});
        EXPECT_EQ(test::ReadFile(dir / "logs/deep/HX20Err.log"), "header\r\n");
        // The opening itself does not count as failed.
        EXPECT_TRUE(failures.empty());
    }
    // Only the last case, the folder, is listed, still standing under the main log's name; the
    // loop removed the earlier ones.
    EXPECT_EQ(test::ListTreeText(dir / "logs"), "deep/\ndeep/HX2000.log/\ndeep/HX20Err.log\n");
}

TEST_F(LogFixture, SizeLimitCountsWholeKilobytes) {
    settings.logsizeflg = true;
    // The limit is given in kilobytes.
    settings.logsize = "1024";
    test::MakeDirs(dir / "logs/deep");
    // 1,049,600 bytes are exactly 1,025 whole kilobytes, above the limit of 1024; one byte less is
    // 1,024 whole kilobytes and passes. Above the limit, an automatic setting deletes the log
    // without asking; otherwise the answer to the one question decides.
    struct Case {
        std::size_t size;
        bool automatic, answer, deleted;
    } cases[] = {{1049599, true, true, false},
                 {1049600, true, true, true},
                 {1049600, false, true, true},
                 {1049600, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        pane.clear();
        questions.clear();
        test::WriteFile(dir / "logs/deep/HX2000.log", std::string(c.size, 'x'));
        test::WriteFile(dir / "logs/deep/HX20Err.log", "");
        settings.logsize_autochg = c.automatic;
        answer = c.answer;
        RunLogs logs;
        ASSERT_EQ(logs.Open(settings, ui), 0);
        logs.Close();
        struct stat info {};
        ASSERT_EQ(::stat((dir / "logs/deep/HX2000.log").c_str(), &info), 0);
        // After a deletion the log still exists but is empty, so a size of 0 marks the deletion.
        EXPECT_EQ(info.st_size == 0, c.deleted);
        EXPECT_EQ(questions.size(), c.size > 1049599 && !c.automatic ? 1u : 0u);
        // Each deletion puts one line in the pane.
        EXPECT_EQ(pane.size(), c.deleted ? 1u : 0u);
    }
}

TEST_F(LogFixture, ALogThatCannotBeMadeIsReported) {
    // The error log's name carries a subfolder, errors, below the log folder.
    settings.ErrLogFile = "errors/HX20Err";
    test::MakeDirs(dir / "logs/deep");
    test::WriteFile(dir / "logs/deep/errors", "");  // a file where the error log's folder goes
    RunLogs logs;
    // The opening reports the failure once, returns -1 and leaves the main log closed as well.
    EXPECT_EQ(logs.Open(settings, ui), -1);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0],
              "エラーログファイルが作成できませんでした。\r\n共通オプション-"
              "ログ管理を確認してください。");
    EXPECT_FALSE(logs.main().IsOpen());
}

}  // namespace
}  // namespace hx::mainwin::run
