/*
 * Checks that MainToolHost, built over a MainWindowOutsideView of a fixture window, gives tools
 * the window's own store, dialogs, data folder, lists, flags and services. Each setter must show
 * up in the window, and each getter must read the window's state. A compile-time check also
 * requires RecordingToolHost to implement every pure virtual member it inherits.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "mainwin/MainWindowOutsideView.h"
#include "mainwin/PatternLists.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/tools/RecordingToolHost.h"

namespace hx::test {
namespace {

// std::is_abstract_v is true while any pure virtual member is left unimplemented, so this fails
// the build in that case.
static_assert(!std::is_abstract_v<RecordingToolHost>, "the tools' test host offers everything");

TEST_F(MainWindowFixture, ToolsReachTheWindowsListsFlagsAndServicesThroughTheirInterface) {
    auto window = MakeWindow();
    mainwin::MainWindowOutsideView view(*window);
    mainwin::commands::MainToolHost host(view);
    // These comparisons use addresses, so the host must hand out the fixture's own objects.
    EXPECT_EQ(host.Window(), window.get());
    EXPECT_EQ(&host.Store(), &store);
    EXPECT_EQ(&host.Dialogs(), &dialogs);
    EXPECT_EQ(host.DataFolder(), programFolder);

    common::SourceItemRow source;
    source.path = "/data/a b/";
    source.SrcNetPassword = "secret";
    common::DestinationRow destination;
    destination.path = "/mnt/backup";
    host.SetSourceRows({source});
    host.SetDestinationRows({destination});
    EXPECT_EQ(host.SourceRows(), std::vector{source});
    EXPECT_EQ(host.DestinationRows(), std::vector{destination});
    // On a fresh window Action_pat_koshin starts disabled. Here only MarkListsModified enables it,
    // together with the ListsModified flag.
    EXPECT_FALSE(window->ui().Action_pat_koshin->isEnabled());
    host.MarkListsModified();
    EXPECT_TRUE(window->ui().Action_pat_koshin->isEnabled());
    EXPECT_TRUE(window->PatternChanges().ListsModified);
    host.UpdateRunActions();
    EXPECT_TRUE(window->ui().Action_koushin->isEnabled());

    // The path equals the source row set above, so no row is added and the message goes through
    // the scripted dialogs.
    host.AddSourceItem("/data/a b/");  // listed already: the window's message
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].text.endsWith(" は既に登録されてます。"));

    // The flag is written into the window's run state, and the host reads it back from there.
    host.SetCancelRequested(true);
    EXPECT_TRUE(window->Host().Run().CancelRequested);
    EXPECT_TRUE(host.CancelRequested());
    window->ui().EdtSedFolder->setText("/gen");
    EXPECT_EQ(host.GenerationFolder(), "/gen");
    // The fixture configures no clip history file, so the host gives null.
    EXPECT_EQ(host.ClipHistoryFile(), nullptr);
    // The fixture's openUrl service records the URL in `opened` and reports success.
    host.OpenUrl(QUrl("https://example.org/"));
    EXPECT_EQ(opened, std::vector{QUrl("https://example.org/")});
}

}  // namespace
}  // namespace hx::test
