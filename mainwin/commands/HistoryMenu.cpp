#include "mainwin/commands/HistoryMenu.h"

#include <QAction>
#include <QFileInfo>

#include "mainwin/TFrmMain.h"
#include "ui_TFrmMain.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::commands {

HistoryMenu::HistoryMenu(TFrmMain& window, std::function<bool(const QString&)> openPattern)
    : w_(window), openPattern_(std::move(openPattern)) {
    const std::array<QAction*, kHistorySize> actions = Actions();
    for (int i = 0; i < kHistorySize; ++i) {
        QObject::connect(actions[i], &QAction::triggered, &w_, [this, i] { OpenEntry(i + 1); });
    }
    QObject::connect(w_.ui().Action_pat_clear, &QAction::triggered, &w_, [this] { Clear(); });
}

std::array<QAction*, kHistorySize> HistoryMenu::Actions() const {
    Ui::TFrmMain& ui = w_.ui();
    return {ui.Action_level1, ui.Action_level2, ui.Action_level3, ui.Action_level4,
            ui.Action_level5};
}

void HistoryMenu::Refresh() {
    entries_ = LoadHistory(w_.Services().store);
    const std::array<QAction*, kHistorySize> actions = Actions();
    for (int i = 0; i < kHistorySize; ++i) {
        actions[i]->setText(HistoryCaption(i + 1, entries_[i]));
        actions[i]->setVisible(!entries_[i].isEmpty());
    }
}

void HistoryMenu::Write(const HistoryList& list) {
    // A path the store cannot hold has been reported by the store, and the stored list stays
    // whole: the menu then shows what is stored.
    (void)WriteHistory(w_.Services().store, list);
}

void HistoryMenu::AddCurrent() {
    Add(w_.State().PatternPath());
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
    w_.Services().dialogs.Message(&w_, path + QStringLiteral(" は無効なパスです。"));
    Write(HistoryWithout(entries_, n));
    Refresh();
}

void HistoryMenu::Clear() {
    for (QAction* action : Actions())
        action->setVisible(false);
    Write(HistoryList{});
    Refresh();
}

}  // namespace hx::mainwin::commands
