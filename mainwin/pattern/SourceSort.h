#pragma once

#include <QString>

class QCollator;
class QTreeWidget;
class QTreeWidgetItem;

// Sorting of the source list by a clicked column. The key is the column index + 1, negative
// for descending, 0 for unsorted (`SourceSortKey`); it lives for the program run.
namespace hx::mainwin {

// The key after a click on `column`: the same column turns the direction, another one sorts
// ascending by it.
int NextSortKey(int key, int column);

// The number a size text ("1,024KB") stands for; 0 for a folder's "<DIR>" or any other text.
long long SizeSortValue(const QString& sizeText);

// -1, 0 or 1 as row `a` sorts before, with or after row `b` under `key`.
// Sizes compare as numbers; the other columns as texts in the user's locale, case-sensitive.
int CompareSourceRows(const QTreeWidgetItem& a, const QTreeWidgetItem& b, int key,
                      const QCollator& collator);

// Puts the rows themselves in the order of `key`, so the saved pattern keeps it. Rows that
// compare equal keep their order.
void SortSourceRows(QTreeWidget& list, int key);

}  // namespace hx::mainwin
