#include <QLabel>
#include <QTimer>

#include "mainwin/OptionControls.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/support/TestOptions.h"

namespace hx::mainwin {
namespace {

class EngineHostAdapter : public test::MainWindowFixture {};

TEST_F(EngineHostAdapter, OptionGettersReadTheControlsAtTheMomentOfTheCall) {
    auto window = MakeWindow();
    const engine::PatternOptions& options = window->Host().Options();
    EXPECT_FALSE(options.CBox15());
    window->ui().CBox15->setChecked(true);  // changed while a run could be going on
    EXPECT_TRUE(options.CBox15());
    window->ui().Edit_sec->setValue(7);
    window->ui().Edit_mask->setText("a*.txt,b*");
    window->ui().RButton13->setChecked(true);
    EXPECT_EQ(options.UpDown_Edit_sec(), 7);
    EXPECT_EQ(options.Edit_mask(), "a*.txt,b*");
    EXPECT_TRUE(options.RButton13());
    EXPECT_FALSE(options.RButton12());
}

TEST_F(EngineHostAdapter, DisplayCallsReachTheirControls) {
    auto window = MakeWindow();
    engine::EngineHost& host = window->Host();
    host.AddResultLine("<b>コピー</b> --> /dst");
    EXPECT_EQ(window->ui().RichEdit1->toPlainText(), "<b>コピー</b> --> /dst");
    window->ui().ProgressBar1->setMaximum(10);
    host.SetProgressPosition(12);
    EXPECT_EQ(host.ProgressPosition(), 10);
    host.SetProgressPercent("55.00%");
    EXPECT_EQ(window->StatusPanel(2).text(), "55.00%");
    host.SetFileProgressMax(100);
    host.SetFileProgress(40);
    EXPECT_EQ(window->ui().PBar_fsize->value(), 40);
    host.SetDestinationCaption("コピー中...");
    EXPECT_EQ(window->ui().ListView_sub->headerItem()->text(0), "コピー中...");
    host.ClearResultPane();
    EXPECT_TRUE(window->ui().RichEdit1->toPlainText().isEmpty());
}

TEST_F(EngineHostAdapter, SourceItemPathIsTheRowCaption) {
    auto window = MakeWindow();
    common::Pattern pattern;
    common::SourceItemRow row;
    row.path = "/data/ü/";
    pattern.sources = {row};
    window->ShowPattern(pattern);
    EXPECT_EQ(window->Host().SourceItemPath(0), "/data/ü/");
    EXPECT_EQ(window->Host().SourceItemPath(3), "");
}

TEST_F(EngineHostAdapter, DeletionQuestionGoesThroughTheDialogService) {
    auto window = MakeWindow();
    const std::pair<BoxButton, engine::DeletionAnswer> cases[] = {
        {BoxButton::Yes, engine::DeletionAnswer::Yes},
        {BoxButton::No, engine::DeletionAnswer::No},
        {BoxButton::Abort, engine::DeletionAnswer::Abort},
        {BoxButton::YesToAll, engine::DeletionAnswer::YesToAll}};
    for (auto [button, answer] : cases) {
        dialogs.answers.push_back(button);
        EXPECT_EQ(window->Host().AskDeletion("/dst/x を削除しますか?"), answer);
    }
    ASSERT_EQ(dialogs.boxes.size(), 4u);
    EXPECT_EQ(dialogs.boxes[0].text, "/dst/x を削除しますか?");
    EXPECT_EQ(dialogs.boxes[0].buttons.size(), 4u);
    EXPECT_EQ(dialogs.boxes[0].unattendedAnswer, BoxButton::No);
    EXPECT_TRUE(dialogs.boxes[0].position.has_value());
}

TEST(MainWindowHostPump, EventsAreProcessedAtMostOncePerInterval) {
    QPlainTextEdit pane;
    test::ScriptedDialogs dialogs;
    test::TestOptions options;
    auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    HostWidgets widgets;
    widgets.RichEdit1 = &pane;
    MainWindowHost host(
        widgets, options, dialogs, [](const std::string& p) { return p; }, [&now] { return now; });
    int delivered = 0;
    auto post = [&] { QTimer::singleShot(0, &pane, [&] { ++delivered; }); };

    post();
    host.ProcessPendingMessages();
    EXPECT_EQ(delivered, 1);
    post();
    now += std::chrono::milliseconds(5);
    host.ProcessPendingMessages();  // too soon: the event waits
    EXPECT_EQ(delivered, 1);
    now += MainWindowHost::kPumpInterval;
    host.ProcessPendingMessages();
    EXPECT_EQ(delivered, 2);
}

TEST_F(EngineHostAdapter, OptionValuesRoundTripThroughTheControls) {
    auto window = MakeWindow();
    common::PatternOptionValues values;
    values.CBox15 = true;
    values.compareRule = 0;  // a file can leave the group with no button on
    values.nameCase = 3;
    values.EdtSedkazu = 12;
    values.Edit_del_dir = "/move/here";
    values.Lvexc = {{true, "/skip/a"}, {false, "/skip/b"}};
    values.DateTimePicker = {2024, 2, 29, 0, 0, 0};
    values.TrBar = 400;
    values.Edit_Memo = "メモ";
    ShowOptionValues(window->ui(), values);
    EXPECT_EQ(ReadOptionValues(window->ui()), values);
    EXPECT_FALSE(window->ui().RButton5->isChecked());
}

}  // namespace
}  // namespace hx::mainwin
