// The main window after a run over the pattern list: each pattern's lines in the result pane,
// the shown pattern back under its caption.
#include <QDir>
#include <QFile>

#include "common/pattern/PatternFileWriter.h"
#include "common/pattern/PatternListFile.h"
#include "common/settings/SettingsStore.h"
#include "common/settings/StartupSettings.h"
#include "mainwin/PatternFiles.h"
#include "mainwin/TFrmMain.h"
#include "screenshots/Shots.h"
#include "uishared/PathText.h"
#include "uishared/ProgramPaths.h"
#include "uishared/dialogs/DialogService.h"

namespace {

using hx::uishared::PathBytes;

// Writes `text` as the file's whole content. A file that cannot be opened is skipped silently, so
// the picture just shows fewer items.
void WriteSample(const QString& path, const char* text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text);
}

// A pattern backing up `source` into `dest`.
std::string SamplePattern(hx::common::SettingsStore& store, const QString& path,
                          const QString& source, const QString& dest) {
    // Builds a pattern with one source and one destination and saves it sealed. It returns the
    // file's path in the byte form that the list and settings take. The save's result is ignored.
    hx::common::Pattern pattern;
    hx::common::SourceItemRow row;
    row.path = PathBytes(source);
    pattern.sources.push_back(row);
    hx::common::DestinationRow destination;
    destination.path = PathBytes(dest);
    pattern.destinations.push_back(destination);
    pattern.options.keepTree = false;  // the folder's content straight into the destination
    // The sealer draws on this store's secrets, so the pattern is sealed with the same store that
    // the window is built over.
    hx::common::SecretBoxSealer sealer(store.secrets());
    (void)hx::common::SavePatternFile(PathBytes(path), pattern, sealer);
    return PathBytes(path);
}

// Lays out sample folders and files under home and writes three patterns. Two of them go into a
// succession list in the program folder, and the third is recorded as the startup pattern. It then
// runs the backup in the window and saves the picture.
hx::shots::RegisterShot shot("series-end", [](hx::shots::ShotContext& context) {
    const QString base = QDir::homePath() + QStringLiteral("/連続実行の例/");
    for (const char* folder : {"文書", "写真", "バックアップ"})
        QDir().mkpath(base + QString::fromUtf8(folder));
    WriteSample(base + QStringLiteral("文書/見積書.txt"), "estimate");
    WriteSample(base + QStringLiteral("文書/議事録.txt"), "minutes");
    WriteSample(base + QStringLiteral("写真/旅行.jpg"), "photo");

    hx::uishared::QtDialogService dialogs;
    hx::common::SettingsStore store(hx::common::SettingsStore::UserFolder());
    // `shown` is loaded into the window but kept out of the list, so only 文書.hxp and 写真.hxp are in
    // the run.
    const QString shown = base + QStringLiteral("日次.hxp");
    SamplePattern(store, shown, base + QStringLiteral("文書/"),
                  base + QStringLiteral("バックアップ/日次"));
    const hx::common::PatternList list{
        {true,
         SamplePattern(store, base + QStringLiteral("文書.hxp"), base + QStringLiteral("文書/"),
                       base + QStringLiteral("バックアップ/文書"))},
        {true,
         SamplePattern(store, base + QStringLiteral("写真.hxp"), base + QStringLiteral("写真/"),
                       base + QStringLiteral("バックアップ/写真"))}};
    // The list file is written into the program folder, which is created first in case it does not
    // exist yet.
    const QString folder = hx::uishared::ProgramFolder();
    QDir().mkpath(folder);
    (void)hx::common::WritePatternList(PathBytes(folder) + "hx2000.pat",
                                       hx::common::PatternListKind::Succession, list);
    (void)store.WriteText(hx::common::startup::kPatFile, PathBytes(shown));

    hx::mainwin::PatternFiles patterns(store, dialogs);
    hx::mainwin::MainWindowServices services(dialogs, store, folder, &patterns);
    services.trayAvailable = [] { return false; };
    hx::mainwin::TFrmMain window(std::move(services));
    // The pattern files need the window as their owner, which can only be set once the window
    // exists and must come before StartUp.
    patterns.SetOwner(&window);
    window.StartUp(hx::mainwin::CommandLine{});
    window.LoadPatternIntoWindow(shown);
    window.show();
    hx::shots::ShotContext::Settle();
    // The run starts only after the window is shown and settled, so the result pane fills on a
    // painted window before it is grabbed.
    window.RunBackup(true);
    context.SaveWidget(window, QStringLiteral("series-end"));
    (void)store.DeleteKey(hx::common::kSettingsKey);
});

}  // namespace
