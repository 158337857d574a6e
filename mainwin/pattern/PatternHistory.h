#pragma once

#include <QString>
#include <array>

#include "platform/Result.h"

namespace hx::common {
class SettingsStore;
}

// The five pattern files used last, newest first, kept in the values Level1 to Level5 of the
// section History. Paths compare exactly: two spellings of one file are two entries.
namespace hx::mainwin {

inline constexpr int kHistorySize = 5;
using HistoryList = std::array<QString, kHistorySize>;  // index 0 is Level1; "" when empty

// `LoadHistory`: a missing value reads as empty.
HistoryList LoadHistory(const common::SettingsStore& store);
// Writes all five values in one step; a path the store cannot hold (a line break, a character
// outside its code page) fails the whole step, so the stored list stays as it was.
[[nodiscard]] Status WriteHistory(common::SettingsStore& store, const HistoryList& list);

// `path` in front of the others without their copy of it, cut to five.
HistoryList HistoryWithFront(const HistoryList& list, const QString& path);
// The list without entry `index` (1 to 5), the later ones moving up; the fifth is empty.
HistoryList HistoryWithout(const HistoryList& list, int index);

// The menu caption of entry `number` (1 to 5): "&1 " and the path, whose own "&" are doubled
// so that they show instead of becoming accelerators.
QString HistoryCaption(int number, const QString& path);

}  // namespace hx::mainwin
