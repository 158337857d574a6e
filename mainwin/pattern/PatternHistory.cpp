/*
 * Loads, edits and stores the five most recent pattern paths. The edit functions work on copies of
 * the fixed-size list and each returns a new list, which WriteHistory then stores in one batch.
 */
#include "mainwin/pattern/PatternHistory.h"

#include <algorithm>
#include <string>

#include "common/settings/HistorySettings.h"
#include "common/settings/SettingsStore.h"

namespace hx::mainwin {

HistoryList LoadHistory(const common::SettingsStore& store) {
    HistoryList list;
    for (int i = 0; i < kHistorySize; ++i)
        list[i] = QString::fromStdString(store.ReadText(common::history::kLevels[i], ""));
    return list;
}

Status WriteHistory(common::SettingsStore& store, const HistoryList& list) {
    common::SettingsChanges changes;
    for (int i = 0; i < kHistorySize; ++i)
        changes.WriteText(common::history::kLevels[i], list[i].toStdString());
    return store.Apply(changes);
}

HistoryList HistoryWithFront(const HistoryList& list, const QString& path) {
    HistoryList result;
    result[0] = path;
    int next = 1;
    for (const QString& entry : list) {
        if (next == kHistorySize) break;
        // Example: {a,b,c,d,e} with path c gives {c,a,b,d,e}; with a new path f it gives
        // {f,a,b,c,d}, and e falls off.
        if (entry == path) continue;
        result[next++] = entry;
    }
    return result;
}

HistoryList HistoryWithout(const HistoryList& list, int index) {
    HistoryList result;
    int next = 0;
    for (int i = 0; i < kHistorySize; ++i) {
        // `index` is 1-based, so slot index - 1 is skipped and the last slot keeps its default
        // empty string. An index outside 1 to 5 copies all five entries.
        if (i != index - 1) result[next++] = list[i];
    }
    return result;
}

QString HistoryCaption(int number, const QString& path) {
    QString shown = path;
    // Example: number 2 with path "A&B" gives "&2 A&&B".
    shown.replace('&', QStringLiteral("&&"));
    return '&' + QString::number(number) + ' ' + shown;
}

}  // namespace hx::mainwin
