// Buttons that show only a picture are told apart by their accessible names: every tool bar
// of the main window and of the tool windows is walked.
#include <gtest/gtest.h>

#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "mainwin/MainWindowOutsideView.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tools/TAboutBox.h"
#include "tools/TFrmClip.h"
#include "tools/TFrmDel.h"
#include "tools/TFrmOption.h"
#include "tools/TFrmSedTool.h"
#include "tools/TFrmSetup.h"
#include "tools/TFrmSize.h"
#include "tools/TFrmWiz.h"

namespace hx::test {
namespace {

// A button counts as picture-only when its bar hides captions or its text is empty. Such a button
// can only be told apart by its accessible name.
struct ToolBarButtonNamesTest : MainWindowFixture {
    // "window: button tool tip" for each button on a tool bar of `window` that shows no caption
    // and has no accessible name.
    static std::string Nameless(const QWidget& window) {
        QStringList nameless;
        for (const QToolBar* bar : window.findChildren<QToolBar*>()) {
            for (const QToolButton* button : bar->findChildren<QToolButton*>()) {
                // Either condition is enough: the icon-only style hides any text, and an empty
                // text shows nothing in any style.
                const bool pictureOnly =
                    button->toolButtonStyle() == Qt::ToolButtonIconOnly || button->text().isEmpty();
                if (pictureOnly && button->accessibleName().isEmpty()) {
                    // The tool tip goes into the message, so the button can be found even when its
                    // object name is empty.
                    nameless << window.objectName() + ": " + button->objectName() + " " +
                                    button->toolTip();
                }
            }
        }
        // An empty result means every picture-only button found has a name.
        return nameless.join(", ").toStdString();
    }

    // Uses the same test as Nameless, so a test can prove buttons were actually seen and an empty
    // Nameless is not vacuous.
    static int PictureOnlyButtons(const QWidget& window) {
        int count = 0;
        for (const QToolBar* bar : window.findChildren<QToolBar*>()) {
            for (const QToolButton* button : bar->findChildren<QToolButton*>()) {
                if (button->toolButtonStyle() == Qt::ToolButtonIconOnly ||
                    button->text().isEmpty()) {
                    ++count;
                }
            }
        }
        return count;
    }
};

TEST_F(ToolBarButtonNamesTest, MainWindowButtonsWithoutCaptionsKeepTheirToolTipsAsNames) {
    auto window = MakeWindow();
    // Checked first so that the trigger switches captions off; the assertion confirms the bar
    // became icon-only.
    window->ui().Action_toolbar_Cap->setChecked(true);
    window->ui().Action_toolbar_Cap->trigger();  // captions off: pictures only
    ASSERT_EQ(window->ui().TBar1->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_GE(PictureOnlyButtons(*window), 11);
    EXPECT_EQ(Nameless(*window), "");
    const QList<QToolButton*> buttons = window->ui().TBar1->findChildren<QToolButton*>();
    auto open = std::find_if(buttons.begin(), buttons.end(),
                             [](const QToolButton* b) { return b->text() == "開く"; });
    ASSERT_NE(open, buttons.end());
    // The accessible name is the longer tool tip text, not the short caption.
    EXPECT_EQ((*open)->accessibleName(), "既存のパターンファイルを開く(O)");
}

TEST_F(ToolBarButtonNamesTest, EveryToolWindowsBarsNameTheirPictureButtons) {
    auto window = MakeWindow();
    mainwin::MainWindowOutsideView view(*window);
    mainwin::commands::MainToolHost host(view);
    const uishared::ToolFactory factories[] = {
        tools::MakeOptionWindow,
        tools::MakeSetupWindow,
        tools::MakeSizeWindow,
        tools::TFrmSedTool::Make,
        tools::TFrmDel::Make,
        tools::TAboutBox::Make,
        [](uishared::ToolHost& h) { return std::make_unique<tools::TFrmWiz>(h); },
    };
    int pictureOnly = 0;
    for (const uishared::ToolFactory& make : factories) {
        // Every tool is built against the same host and destroyed at the end of its pass.
        std::unique_ptr<QDialog> tool = make(host);
        pictureOnly += PictureOnlyButtons(*tool);
        EXPECT_EQ(Nameless(*tool), "") << tool->metaObject()->className();
    }
    // The clipboard history window is built directly with a null second argument, since it is not
    // among the factories.
    tools::TFrmClip clip(host, nullptr);
    EXPECT_EQ(Nameless(clip), "");
    EXPECT_GE(pictureOnly, 5) << "the deletion tool's bar shows five pictures only";
}

}  // namespace
}  // namespace hx::test
