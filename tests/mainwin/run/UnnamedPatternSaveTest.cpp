// A pattern without a file of its own is named in the save-as dialog before it is written, or
// not written at all with a line in the pane saying so: never into the working folder.
#include <QDir>

#include "platform/TextFile.h"
#include "tests/mainwin/run/BackupRunFixture.h"

namespace hx::mainwin::run {
namespace {

const QString kNotSaved =
    QStringLiteral("バックアップパターンに名前がないため、保存しませんでした。");

enum class When { Close, SessionEnd, Open, Series, RunEnd };

struct UnnamedCase {
    const char* what;
    When when;
    bool named;  // the save-as dialog is answered; else it is cancelled, or not shown at all
};

void PrintTo(const UnnamedCase& c, std::ostream* os) {
    *os << c.what;
}

class UnnamedPatternSave : public BackupRunTest,
                           public ::testing::WithParamInterface<UnnamedCase> {};

TEST_P(UnnamedPatternSave, IsNamedFirstOrNotWritten) {
    const UnnamedCase& c = GetParam();
    Setting("AutoPat", "0");  // no start-up pattern: the window starts without a name
    Open(MakePattern());
    ASSERT_TRUE(window->State().PatternName.isEmpty());
    window->MarkListsModified();
    const QString named = QString::fromStdString(dir / "named.hxp");
    if (c.named) dialogs.saveFileAnswers.push_back(named);

    switch (c.when) {
        case When::Close:
            window->ui().Action_end->trigger();
            break;
        case When::SessionEnd:
            window->CloseForSessionEnd();
            break;
        case When::Open:
            WritePattern(dir / "other.hxp", common::Pattern{});
            dialogs.openFileAnswers.push_back({QString::fromStdString(dir / "other.hxp")});
            window->ui().Action_pat_kizon->trigger();
            break;
        case When::Series:
            ASSERT_TRUE(platform::WriteTextFile(DataPath("hx2000.pat"),
                                                {"Hozonix2000 Pratice Succession File"})
                            .ok());
            run->Run(window->CurrentPattern(), true);
            break;
        case When::RunEnd:
            run->Run(window->CurrentPattern(), false);
            break;
    }

    EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList())
        << "nothing in the working folder";
    const bool asked = c.when != When::SessionEnd;
    ASSERT_EQ(dialogs.fileRequests.size(), (c.when == When::Open ? 1u : 0u) + (asked ? 1u : 0u));
    if (asked) {
        EXPECT_EQ(dialogs.fileRequests.back().title,
                  QStringLiteral("パターンファイルに名前を付けて保存"));
    }
    EXPECT_EQ(QFileInfo::exists(named), c.named);
    EXPECT_EQ(Pane().contains(kNotSaved), !c.named);
    if (c.when == When::Open) {
        // A pattern that could not be saved stays shown: the open does not replace it.
        EXPECT_EQ(window->ui().ListView_main->topLevelItemCount(), c.named ? 0 : 1);
    }
    if (!c.named) return;
    const common::Pattern saved = ReadPattern(dir / "named.hxp");
    ASSERT_EQ(saved.sources.size(), 1u);
    EXPECT_EQ(saved.sources[0].path, dir / "src/");
    if (c.when == When::RunEnd) {
        EXPECT_TRUE(saved.statusLine.starts_with("最新バックアップ日 ")) << saved.statusLine;
    }
    if (c.when == When::Series || c.when == When::RunEnd) {
        // The window goes on with the pattern under its new name.
        EXPECT_EQ(window->State().PatternName, "named");
        EXPECT_EQ(window->windowTitle(), PatternTitle(named));
        EXPECT_EQ(window->ui().ListView_main->topLevelItemCount(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnnamedPatternSave,
    ::testing::Values(UnnamedCase{"close, named", When::Close, true},
                      UnnamedCase{"close, cancelled", When::Close, false},
                      UnnamedCase{"session end: nobody is asked", When::SessionEnd, false},
                      UnnamedCase{"before an open, named", When::Open, true},
                      UnnamedCase{"before an open, cancelled", When::Open, false},
                      UnnamedCase{"before a series, named", When::Series, true},
                      UnnamedCase{"before a series, cancelled", When::Series, false},
                      UnnamedCase{"status at the end of a run, named", When::RunEnd, true},
                      UnnamedCase{"status at the end of a run, cancelled", When::RunEnd, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace hx::mainwin::run
