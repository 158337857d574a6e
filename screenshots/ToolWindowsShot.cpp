// The generation explorer and the unneeded-file deletion tool with its options, each over a
// small sample tree searched as a user would search it.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "common/pattern/PatternFileWriter.h"
#include "common/pattern/SecretSealer.h"
#include "common/settings/SettingsStore.h"
#include "mainwin/MainWindowOutsideView.h"
#include "mainwin/PatternFiles.h"
#include "mainwin/TFrmMain.h"
#include "platform/FileTimes.h"
#include "platform/Paths.h"
#include "screenshots/Shots.h"
#include "tools/TFrmDel.h"
#include "tools/TFrmDelOption.h"
#include "tools/TFrmSedTool.h"
#include "ui_TFrmDel.h"
#include "ui_TFrmSedTool.h"
#include "uishared/ProgramPaths.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/folderdlg/FolderBrowseDialog.h"

namespace {

using namespace hx;

// Answers the folder chooser and the file chooser with the sample's own choices.
class SampleDialogs : public uishared::QtDialogService {
public:
    // `folder` answers any FolderBrowseDialog and `file` any open-files request; each shot sets
    // only the one it uses.
    QString folder, file;
    QStringList ChooseOpenFiles(const uishared::FileRequest&) override { return {file}; }
    // Every dialog other than the folder chooser runs as usual through the base service.
    int RunModal(QDialog& dialog) override {
        if (auto* browse = qobject_cast<uishared::FolderBrowseDialog*>(&dialog)) {
            browse->SelectFolder(folder);
            return QDialog::Accepted;
        }
        return uishared::QtDialogService::RunModal(dialog);
    }
};

// Creates the parent folders, writes `size` bytes of 'x', then sets the modification time. A file
// that cannot be opened is skipped, and the time-setting result is ignored.
void Write(const std::string& path, std::size_t size, std::time_t mtime) {
    QDir().mkpath(QString::fromStdString(platform::ParentWithSep(path)));
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QByteArray(static_cast<int>(size), 'x'));
    file.close();
    (void)platform::SetModificationTime(path, timespec{mtime, 0});
}

// A main window over the sandbox's settings, for its tools' interface.
void WithToolHost(SampleDialogs& dialogs,
                  const std::function<void(uishared::ToolHost&, common::SettingsStore&)>& take) {
    // The window is destroyed when `take` returns, so the callback must take all its pictures
    // inside.
    common::SettingsStore store(common::SettingsStore::UserFolder());
    mainwin::PatternFiles patterns(store, dialogs);
    mainwin::MainWindowServices services(dialogs, store, uishared::ProgramFolder(), &patterns);
    services.trayAvailable = [] { return false; };
    mainwin::TFrmMain window(std::move(services));
    patterns.SetOwner(&window);
    // The view wraps the window and the host wraps the view, so they are declared in that order
    // and destroyed in reverse.
    mainwin::MainWindowOutsideView view(window);
    mainwin::commands::MainToolHost host(view);
    take(host, store);
}

// One day in seconds; with the fixed kT0, every sample file gets the same times on each run.
constexpr std::time_t kDay = 86400;
constexpr std::time_t kT0 = 1733000000;

shots::RegisterShot explorer("generation-explorer", [](shots::ShotContext& context) {
    QTemporaryDir sample;
    const std::string root = sample.path().toStdString() + "/Backup/";
    const char* names[] = {"見積書.xlsx", "議事録.docx", "report.pdf", "photo.jpg"};
    int n = 0;
    for (const char* name : names) {
        // Each name gets generations 1 to 3 as name.$[g]. For example, report.pdf (n = 2) at
        // generation 3 is 1500 * 3 * 3 = 13500 bytes, dated kT0 + 9 days.
        for (int g = 1; g <= 3; ++g)
            Write(root + "Docs/" + name + ".$[" + std::to_string(g) + "]", 1500 * (n + 1) * g,
                  kT0 + (n * 3 + g) * kDay);
        ++n;
    }
    // A second folder holding a single generation.
    Write(root + "Mail/inbox.mbx.$[1]", 250000, kT0);
    SampleDialogs dialogs;
    // The folder chooser will answer with the sample root.
    dialogs.folder = QString::fromStdString(root);
    WithToolHost(dialogs, [&](uishared::ToolHost& host, common::SettingsStore&) {
        tools::TFrmSedTool tool(host);
        tool.resize(640, 340);
        tool.move(0, 0);
        tool.show();
        // The folder action opens the chooser, which SampleDialogs answers with the root, so the
        // list fills from the sample.
        tool.ui().Action_folder_sedai->trigger();
        // Selects the second top-level row, so the picture shows a selected entry.
        tool.ui().LView1->setCurrentItem(tool.ui().LView1->topLevelItem(1));
        context.SaveWidget(tool, QStringLiteral("generation-explorer"));
    });
});

shots::RegisterShot deletion("deletion-tool", [](shots::ShotContext& context) {
    QTemporaryDir sample;
    const std::string base = sample.path().toStdString();
    const std::string source = base + "/Documents/", dest = base + "/Backup";
    // The source's copy lies under dest at the source's path with its root stripped, and the
    // mapped files follow that layout.
    const std::string mapped = dest + "/" + platform::StripRoot(source);
    for (const char* name : {"見積書.xlsx", "議事録.docx"})
        Write(source + name, 1234, kT0);
    for (const char* name : {"見積書.xlsx", "議事録.docx"})
        Write(mapped + name, 1234, kT0);
    // Files found only in the backup, of different ages, plus a generation file beside a current
    // one.
    Write(mapped + "古い見積書.xlsx", 1234, kT0 - 30 * kDay);
    Write(mapped + "旧資料/説明会.pptx", 2345678, kT0 - 90 * kDay);
    Write(mapped + "見積書.xlsx.$[1]", 1200, kT0 - 2 * kDay);
    common::Pattern pattern;
    // emplace_back returns a reference, so the new row's path is set in place.
    pattern.sources.emplace_back().path = source;
    pattern.destinations.emplace_back().path = dest;
    SampleDialogs dialogs;
    dialogs.file = QString::fromStdString(base + "/Documents.hxp");
    WithToolHost(dialogs, [&](uishared::ToolHost& host, common::SettingsStore& store) {
        // The pattern is saved inside the callback, sealed with the secrets of the store that the
        // tool host runs over.
        common::SecretBoxSealer sealer(store.secrets());
        (void)common::SavePatternFile(dialogs.file.toStdString(), pattern, sealer);
        tools::TFrmDel tool(host);
        tool.move(0, 0);
        tool.show();
        // Opening a pattern asks for files, which SampleDialogs answers with the pattern just
        // saved.
        tool.ui().TBPatOpen->trigger();
        context.SaveWidget(tool, QStringLiteral("deletion-tool"));
        // The options window takes the tool as its parent and is saved as a second picture while
        // the tool is still open.
        tools::TFrmDelOption options(host, &tool);
        options.move(45, 20);
        context.SaveWidget(options, QStringLiteral("deletion-tool-options"));
    });
});

}  // namespace
