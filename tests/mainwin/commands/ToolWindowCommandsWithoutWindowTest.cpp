// The tool windows over a window of plain values: where they go and what the window does
// around them.
#include <gtest/gtest.h>

#include <QDialog>

#include "mainwin/commands/MainToolHost.h"
#include "mainwin/commands/ToolWindowCommands.h"
#include "tests/mainwin/commands/FakeOutsideView.h"

namespace hx::mainwin::commands {
namespace {

// One fake view serves as the commands' window, dialogs, tools and steps log, with the host built
// on it; the members are declared in the order they must be built.
struct ToolWindowCommandsWithoutWindow : ::testing::Test {
    test::FakeOutsideView view;
    MainToolHost host{view};
    ToolWindowCommands commands{host, view, view, view, view};
    QPoint shownAt;

    ToolWindowCommandsWithoutWindow() {
        // Every modal dialog the commands run is logged by name, its position at that moment is
        // kept in shownAt, and it is accepted at once.
        view.dialogs.onModal = [this](QDialog& dialog) {
            view.steps << "run " + dialog.objectName();
            shownAt = dialog.pos();
            return int(QDialog::Accepted);
        };
    }
    // A tool that notes its making; `during` acts as the tool would through its host.
    uishared::ToolFactory Tool(const QString& name,
                               std::function<void(uishared::ToolHost&)> during = {}) {
        // The factory checks that the command hands over the one shared host, and runs `during`
        // before making the dialog, so a tool can act through the host first.
        return [this, name, during](uishared::ToolHost& made) {
            EXPECT_EQ(&made, &host);
            if (during) during(made);
            auto dialog = std::make_unique<QDialog>();
            dialog->setObjectName(name);
            return dialog;
        };
    }
};

TEST_F(ToolWindowCommandsWithoutWindow, TheWizardRunsWhileTheWindowIsMinimised) {
    // With no wizard factory set, the command neither minimises the window nor runs anything.
    commands.ShowBackupWizard();  // no wizard: the window stays as it is
    EXPECT_TRUE(view.steps.isEmpty());

    view.tools.wizard = Tool("wizard");
    commands.ShowBackupWizard();
    // The window is minimised before the wizard runs and restored after it, and only then is the
    // free space shown again.
    EXPECT_EQ(view.steps, (QStringList{"minimise", "run wizard", "restore", "free space"}));
}

TEST_F(ToolWindowCommandsWithoutWindow, OptionsAreAppliedOnlyWhenTheDialogChangedThem) {
    view.tools.option = Tool("options");
    commands.ShowOptions();
    EXPECT_EQ(view.steps, QStringList{"run options"});
    // The options dialog is placed at the window's position plus its own offset.
    EXPECT_EQ(shownAt, view.position + kOptionOffset);

    view.steps.clear();
    // The tool reports a change through the host while it runs, so applying the options follows
    // the dialog.
    view.tools.option = Tool("options", [](uishared::ToolHost& h) { h.SetOptionsChanged(); });
    commands.ShowOptions();
    EXPECT_EQ(view.steps, (QStringList{"run options", "apply options"}));
}

TEST_F(ToolWindowCommandsWithoutWindow, ToolsGoToTheirPlaceFromTheWindowsCorner) {
    view.tools.setup = Tool("setup");
    view.tools.sedTool = Tool("explorer");
    commands.ShowAt(view.tools.setup, kSetupOffset);
    EXPECT_EQ(shownAt, view.position + kSetupOffset);
    // The explorer has no stored bounds, so it takes its default offset from the window's corner.
    commands.ShowGenerationExplorer();  // no stored bounds
    EXPECT_EQ(shownAt, view.position + kSedToolOffset);
    // The version tool's factory is not set, so nothing runs and shownAt keeps the explorer's
    // position.
    commands.ShowAt(view.tools.version, kVersionOffset);  // no such tool: nothing
    EXPECT_EQ(view.steps, (QStringList{"run setup", "run explorer"}));
}

TEST_F(ToolWindowCommandsWithoutWindow, TheClipboardHistoryIsShownAndKept) {
    // Called before the clip tool is set, this does nothing and logs nothing.
    commands.ShowClipHistory();
    QDialog clip;
    clip.setObjectName("clip");
    int asked = 0;
    // The factory hands back the same dialog, owned by the test, on every call, and counts how
    // often it is asked.
    view.tools.clip = [&] {
        ++asked;
        return &clip;
    };
    commands.ShowClipHistory();
    commands.ShowClipHistory();
    // Each call asks for the dialog again and shows it, so two calls give two requests and two
    // runs.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(view.steps, (QStringList{"run clip", "run clip"}));
}

}  // namespace
}  // namespace hx::mainwin::commands
