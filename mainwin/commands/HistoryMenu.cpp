#include "mainwin/commands/HistoryMenu.h"

#include <QFileInfo>

#include "mainwin/StartupSequence.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::commands {

void HistoryMenu::Refresh() {
    entries_ = LoadHistory(context_.store);
    for (int i = 0; i < kHistorySize; ++i)
        menu_.ShowHistoryEntry(i + 1, HistoryCaption(i + 1, entries_[i]), !entries_[i].isEmpty());
}

void HistoryMenu::Write(const HistoryList& list) {
    // A path the store cannot hold has been reported by the store, and the stored list stays
    // whole: the menu then shows what is stored.
    (void)WriteHistory(context_.store, list);
}

void HistoryMenu::AddCurrent() {
    Add(context_.state.PatternPath());
}

void HistoryMenu::Add(const QString& path) {
    Write(HistoryWithFront(entries_, path));
    Refresh();
}

void HistoryMenu::OpenEntry(int n) {
    if (n < 1 || n > kHistorySize) return;
    const QString path = entries_[n - 1];
    if (path.isEmpty()) return;
    if (QFileInfo(path).isFile()) {
        // A file that cannot be read was reported by the reader; it still moves to the front.
        if (openPattern_(path)) Add(path);
        return;
    }
    boxes_.Dialogs().Message(boxes_.Owner(), path + QStringLiteral(" は無効なパスです。"));
    Write(HistoryWithout(entries_, n));
    Refresh();
}

void HistoryMenu::Clear() {
    menu_.HideHistoryEntries();
    Write(HistoryList{});
    Refresh();
}

}  // namespace hx::mainwin::commands
