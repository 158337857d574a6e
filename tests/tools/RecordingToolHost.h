#pragma once

#include <QFile>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "common/settings/SettingsStore.h"
#include "tests/uishared/ScriptedDialogs.h"
#include "uishared/ToolHost.h"
#include "uishared/dialogs/HelpService.h"

namespace hx::test {

// Help that records the contexts it was asked for.
class RecordingHelp : public uishared::HelpService {
public:
    std::vector<int> contexts;
    void ShowHelp(QWidget*, int context) override { contexts.push_back(context); }
};

// The tools' interface to the main window for tests of a tool window on its own: plain lists
// for the rows, records of what the tool asked for, and this test's own settings store.
class RecordingToolHost : public uishared::ToolHost {
public:
    explicit RecordingToolHost(QString dataFolder = {})
        : dataFolder_(std::move(dataFolder)), store_(common::SettingsStore::UserFolder()) {}

    ScriptedDialogs dialogs;
    RecordingHelp help;
    QWidget window;
    std::vector<common::SourceItemRow> sources;
    std::vector<common::DestinationRow> destinations;
    QString generationFolder;
    std::unique_ptr<QFile> clipFile;  // set to stand for an open clipboard history file
    // What the tool did.
    std::vector<QUrl> opened;
    std::vector<QString> properties, addedSources;
    int listsModified = 0, runActionUpdates = 0, beeps = 0, pumps = 0;
    bool optionsChanged = false;
    int sortKey = 0;
    bool cancel = false;

    QWidget* Window() override { return &window; }
    uishared::DialogService& Dialogs() override { return dialogs; }
    uishared::HelpService& Help() override { return help; }
    common::SettingsStore& Store() override { return store_; }
    QString DataFolder() const override { return dataFolder_; }
    bool OpenUrl(const QUrl& url) override {
        opened.push_back(url);
        return true;
    }
    void ShowProperties(const QString& path) override { properties.push_back(path); }
    bool CancelRequested() const override { return cancel; }
    void SetCancelRequested(bool on) override { cancel = on; }
    std::function<void()> onPump;  // acts as a user would while long work lets events in
    void ProcessPendingMessages() override {
        ++pumps;
        if (onPump) onPump();
    }
    void WarnBeep() override { ++beeps; }
    std::vector<common::SourceItemRow> SourceRows() const override { return sources; }
    std::vector<common::DestinationRow> DestinationRows() const override { return destinations; }
    void SetSourceRows(const std::vector<common::SourceItemRow>& rows) override { sources = rows; }
    void SetDestinationRows(const std::vector<common::DestinationRow>& rows) override {
        destinations = rows;
    }
    void AddSourceItem(const QString& path) override { addedSources.push_back(path); }
    void MarkListsModified() override { ++listsModified; }
    void UpdateRunActions() override { ++runActionUpdates; }
    int& SourceSortKey() override { return sortKey; }
    QString GenerationFolder() const override { return generationFolder; }
    QFile* ClipHistoryFile() override { return clipFile.get(); }
    void SetOptionsChanged() override { optionsChanged = true; }

private:
    QString dataFolder_;
    common::SettingsStore store_;
};

}  // namespace hx::test
