// The option page's commands with no window: the size field, the folder choosers and the
// volume label, on fake fields.
#include <gtest/gtest.h>

#include "mainwin/commands/PatternPageCommands.h"
#include "platform/ErrorText.h"
#include "tests/mainwin/commands/FakeCommandView.h"
#include "tests/mainwin/run/FakeVolumes.h"

namespace hx::mainwin::commands {
namespace {

// The fake view stands in for all four collaborators and logs every request the page makes.
struct PageFixture {
    test::FakeCommandView view;
    PatternPageCommands page{view.Context(), view, view, view};
};

// The check reads the field, not the shown pattern. Each model value is the opposite of its field
// value, to show that the model is ignored.
TEST(PatternPageCommandsWithoutWindow, TheSizeIsCheckedAsTheFieldHoldsIt) {
    const struct {
        const char* what;
        const char* field;  // what the field holds
        const char* model;  // what the shown pattern still holds: the edit is not in it yet
        QStringList whileTyping;
        QStringList afterLeaving;
        const char* fieldAfter;
    } cases[] = {
        {"a number", "500", "12a", {"options modified"}, {}, "500"},
        {"no number",
         "12a",
         "500",
         {"options modified", "beep", "box サイズの設定が間違っています。"},
         {"field 1000", "options modified", "beep", "box サイズの設定が間違っています。"},
         "1000"},
        {"empty", "", "1", {"options modified"}, {}, ""},
        {"blanks", "  ", "1", {"options modified"}, {}, "  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PageFixture f;
        f.view.shown.options.sizeExclusionKb = c.model;
        f.view.fields[PageField::Size] = c.field;
        f.page.SizeChanged();
        EXPECT_EQ(f.view.log, c.whileTyping);
        // The log is cleared so the leaving steps are compared on their own.
        f.view.log.clear();
        f.page.SizeLeft();
        EXPECT_EQ(f.view.log, c.afterLeaving);
        EXPECT_EQ(f.view.fields[PageField::Size], c.fieldAfter);
    }
}

// Clearing `browsed` makes the fake browser cancel, so the second chooser writes no field at all.
TEST(PatternPageCommandsWithoutWindow, AChosenFolderFillsItsFieldAndACancelNothing) {
    PageFixture f;
    f.view.fields[PageField::GenerationFolder] = "/old gen";
    f.view.browsed = "/gen";
    f.page.ChooseFolder("caption", PageField::GenerationFolder);
    f.view.browsed.reset();
    f.page.ChooseFolder("other", PageField::DeletedFilesFolder);
    // The browser opens at the folder its field holds, at home for an empty field.
    EXPECT_EQ(f.view.log,
              QStringList({"browse caption at /old gen", "field /gen", "browse other at home"}));
    EXPECT_EQ(f.view.fields[PageField::GenerationFolder], "/gen");
    EXPECT_FALSE(f.view.fields.contains(PageField::DeletedFilesFolder));
}

// Only the first destination counts: "/other" in the local case is never read. Empty paths and
// shares, whether written with slashes or backslashes, are skipped silently.
TEST(PatternPageCommandsWithoutWindow, TheVolumeLabelIsTheFirstLocalDestinations) {
    const QString failure = QString::fromStdString(platform::ErrorText(EINVAL));
    const struct {
        const char* what;
        std::vector<std::string> destinations;
        bool described;
        QStringList log;
    } cases[] = {
        {"no destination", {}, true, {}},
        {"an empty path", {""}, true, {}},
        {"a network share", {"//server/share/x"}, true, {}},
        {"a share in backslashes", {"\\\\server\\share"}, true, {}},
        {"a local folder", {"/media/stick/x", "/other"}, true, {"field BACKUP"}},
        {"a folder that cannot be described", {"/media/stick/x"}, false, {"box " + failure}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PageFixture f;
        test::FakeVolumes volumes;
        volumes.facts.label = "BACKUP";
        volumes.described = c.described;
        f.page.volumes = &volumes;
        for (const std::string& path : c.destinations)
            f.view.shown.destinations.emplace_back().path = path;
        f.page.ReadVolumeLabel();
        EXPECT_EQ(f.view.log, c.log);
        if (!c.described) {
            EXPECT_EQ(f.view.dialogs.boxes.at(0).icon, uishared::BoxIcon::Error);
        }
    }
}

}  // namespace
}  // namespace hx::mainwin::commands
