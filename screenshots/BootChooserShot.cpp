// The start-up pattern chooser with two enabled patterns, the first one picked.
#include <QLabel>
#include <QTreeWidget>

#include "common/pattern/PatternListFile.h"
#include "screenshots/Shots.h"
#include "tools/TFrm_boot.h"
#include "ui_TFrm_boot.h"
#include "uishared/ProgramPaths.h"

namespace {

using namespace hx;

// The boot list is written into the program folder before the chooser is built on that same
// folder, so the chooser has three entries to show, the middle one disabled.
shots::RegisterShot shot("boot-chooser", [](shots::ShotContext& context) {
    const QString folder = uishared::ProgramFolder();
    // File names are appended straight onto this folder text, with no separator added here.
    const std::string base = folder.toStdString();
    (void)common::WritePatternList(
        base + "hxboot.pat", common::PatternListKind::Boot,
        {{true, base + "Daily.hxp"}, {false, base + "Old.hxp"}, {true, base + "Weekly.hxp"}});
    tools::TFrm_boot chooser(folder);
    QTreeWidget& list = *chooser.ui().ListView_boot_pat;
    // Making the first row current does not by itself run the click handler, so
    // ListView_boot_patClick is called next to make the chooser react as it would to a click on
    // that row.
    list.setCurrentItem(list.topLevelItem(0));
    chooser.ListView_boot_patClick();
    context.SaveWidget(chooser, QStringLiteral("boot-chooser"));
});

}  // namespace
